#include "atelier/planche.h"

#include "atelier/catalogue_lu.h"
#include "atelier/progression.h"
#include "atelier/signets_pdf.h"
#include "atelier/sondes_fenetre.h"
#include "atelier/systemes.h"
#include "atelier/verifier.h"
#include "atelier/vitrine.h"

#include "catalogue/actions.h"
#include "formats/arbre_media.h"
#include "formats/chemins.h"
#include "formats/fiche.h"
#include "formats/fichiers.h"
#include "formats/lecteur.h"
#include "formats/profil.h"
#include "help/entrees_aide.h"
#include "shell/shapedform.h"
#include "state/medias.h"

#include "platform/passerelle_qt.h"
#include <QCryptographicHash>
#include <QDate>
#include <QDir>
#include <QLocale>
#include <QHash>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPdfWriter>
#include <QTextOption>
#include <QtMath>

#include <algorithm>
#include <limits>
#include <optional>

namespace dalmor::atelier {

namespace {

using C = Controle;

// 300 dots per inch, three dots per pixel of the window: a pixel is a quarter
// of a millimetre, close to its size on a screen, and stays a sharp square.
constexpr int resolution = 300;
constexpr int echelle = 3;
// Skin kept around the controls of a picture, in window pixels.
constexpr int marge_peau = 6;
constexpr int colonnes = 2;
constexpr int rangees = 3;
const QColor rouge(200, 20, 20);

// A bookmark's title: a line of a reader's side panel.
QString court(const QString& texte)
{
    constexpr qsizetype longueur = 120;
    return texte.size() <= longueur ? texte : texte.left(longueur - 1) + QStringLiteral("…");
}

// Where a control lies in the window, as the window placed it.
QRect place(Shapedform& f, Controle c)
{
    const QWidget* w = f.controle(c);
    return QRect(w->mapTo(&f, QPoint(0, 0)), w->size());
}

QRect reunion(Shapedform& f, std::initializer_list<Controle> controles, int marge)
{
    QRect r;
    for (Controle c : controles)
        r |= place(f, c);
    return r.adjusted(-marge, -marge, marge, marge);
}

// One picture of the sheet: what the window shows, and what it is.
struct Vignette {
    QString titre;
    QString lieu;
    QImage image;
    QImage fond;   // the record's panel without its texts: shared by the records
    QImage bouton; // the centre button, beside a record
    QString cible; // the record's target, as written
    QString note;  // when there is nothing to show
    QStringList constats; // the checker's findings on it: marked in red
};

// Where the pictures go: two to a row, three rows to a page; a section (a
// category, the help) starts on a row of its own, not on a page of its own,
// so that a short category leaves no half-empty page.
struct Grille {
    int page = 0;
    int case_ = colonnes * rangees;
    void section()
    {
        if (case_ % colonnes)
            case_ += colonnes - case_ % colonnes;
    }
    int placer()
    {
        if (case_ >= colonnes * rangees) {
            ++page;
            case_ = 0;
        }
        return case_++;
    }
};

// A path cut into lines at its separators (and at blanks), never inside a
// name unless a name alone is wider than the line.
QStringList lignes_entieres(const QString& texte, const QFontMetrics& fm, int largeur)
{
    QStringList morceaux;
    QString courant;
    for (const QChar c : texte) {
        courant += c;
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char(' ')) {
            morceaux << courant;
            courant.clear();
        }
    }
    if (!courant.isEmpty())
        morceaux << courant;
    QStringList lignes;
    QString ligne;
    for (QString m : morceaux) {
        if (!ligne.isEmpty() && fm.horizontalAdvance(ligne + m.trimmed()) > largeur) {
            lignes << ligne.trimmed();
            ligne.clear();
        }
        // A name wider than the whole line: cut where it must.
        while (ligne.isEmpty() && fm.horizontalAdvance(m) > largeur && m.size() > 1) {
            qsizetype n = m.size() - 1;
            while (n > 1 && fm.horizontalAdvance(m.left(n)) > largeur)
                --n;
            lignes << m.left(n);
            m = m.mid(n);
        }
        ligne += m;
    }
    if (!ligne.trimmed().isEmpty())
        lignes << ligne.trimmed();
    return lignes;
}

// A block of text of the summary pages.
struct Bloc {
    QString texte;
    qreal taille = 8;
    bool gras = false;
    QColor couleur = Qt::black;
    int avant = 10; // dots above it
    int hauteur = 0;
    int constat = -1; // the finding it says, for its bookmark
};

class Pages {
public:
    // `date`: the day it is drawn.
    Pages(QPdfWriter& pdf, QString titre, QString date)
        : pdf_(pdf)
        , titre_(std::move(titre))
        , date_(std::move(date))
    {
    }

    bool ouvrir() { return peintre_.begin(&pdf_); }
    void fermer()
    {
        entete();
        peintre_.end();
    }
    int pages() const { return page_; }
    // The pages the sheet will have, for "page N / M".
    void total(int n) { total_ = n; }
    QRect page() const { return pdf_.pageLayout().paintRectPixels(resolution); }
    int haut_texte() const { return page().height() - entete_; }

    // The height a block takes across the page.
    int mesurer(Bloc& b)
    {
        peintre_.setFont(police(b));
        b.hauteur = qCeil(peintre_.boundingRect(QRectF(0, 0, page().width(), 1e6), b.texte, option()).height());
        return b.avant + b.hauteur;
    }

    // The summary's blocks, page after page; returns the page of each.
    std::vector<int> sommaire(std::vector<Bloc>& blocs)
    {
        std::vector<int> ou;
        section_ = QStringLiteral("sommaire");
        int y = haut_texte();
        for (Bloc& b : blocs) {
            const int h = mesurer(b);
            if (y + h > haut_texte() && y > 0) {
                nouvelle_page();
                sections_page_ << section_;
                y = 0;
            }
            peintre_.setFont(police(b));
            peintre_.setPen(b.couleur);
            peintre_.drawText(QRectF(0, entete_ + y + b.avant, page().width(), b.hauteur), b.texte, option());
            y += h;
            ou.push_back(page_);
        }
        peintre_.setPen(Qt::black);
        return ou;
    }

    // The pictures' sections.
    void section(const QString& nom)
    {
        section_ = nom;
        grille_.section();
    }

    // Draws `v` in the next cell; returns its page.
    int placer(const Vignette& v)
    {
        const int avant = grille_.page;
        const int case_ = grille_.placer();
        if (grille_.page != avant)
            nouvelle_page();
        if (!sections_page_.contains(section_))
            sections_page_ << section_;
        const int haut_cases = page().height() - entete_;
        const int l = page().width() / colonnes;
        const int h = haut_cases / rangees;
        const QRect cellule(QPoint((case_ % colonnes) * l, entete_ + (case_ / colonnes) * h), QSize(l, h));
        dessiner(cellule.adjusted(20, 20, -20, -20), v);
        return page_;
    }

    // The pages the pictures will take, sections of so many pictures each.
    static int pages_pour(const std::vector<int>& sections)
    {
        Grille g;
        for (int n : sections) {
            g.section();
            for (int k = 0; k < n; ++k)
                g.placer();
        }
        return g.page;
    }

private:
    static QFont police(const Bloc& b)
    {
        QFont f(QStringLiteral("DejaVu Sans"));
        f.setPointSizeF(b.taille);
        f.setBold(b.gras);
        return f;
    }
    static QTextOption option()
    {
        QTextOption o(Qt::AlignLeft | Qt::AlignTop);
        o.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        return o;
    }

    void nouvelle_page()
    {
        if (page_ > 0) {
            entete();
            pdf_.newPage();
        }
        ++page_;
        sections_page_.clear();
    }

    // The issue and the sections of the page, the page among all; below,
    // the day. Drawn once the page is full, when its sections are known.
    void entete()
    {
        if (page_ == 0)
            return;
        const QRect page = this->page();
        QFont f(QStringLiteral("DejaVu Sans"));
        f.setPointSizeF(10);
        f.setBold(true);
        peintre_.setFont(f);
        peintre_.setPen(Qt::black);
        const QRect bande(0, 0, page.width(), 70);
        const QString numero_page = QStringLiteral("page %1 / %2").arg(page_).arg(total_);
        peintre_.drawText(bande, Qt::AlignRight | Qt::AlignVCenter, numero_page);
        const int place_page = QFontMetrics(f, &pdf_).horizontalAdvance(numero_page) + 60;
        const QString sections = sections_page_.isEmpty() ? section_ : sections_page_.join(QStringLiteral(", "));
        peintre_.drawText(bande.adjusted(0, 0, -place_page, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                          QFontMetrics(f, &pdf_).elidedText(titre_ + QStringLiteral(" — ") + sections, Qt::ElideRight,
                                                            bande.width() - place_page));
        f.setBold(false);
        f.setPointSizeF(8);
        peintre_.setFont(f);
        peintre_.drawText(QRect(0, 75, page.width(), 60), Qt::AlignLeft | Qt::AlignVCenter,
                          QStringLiteral("Planche de contrôle du %1").arg(date_));
        peintre_.drawLine(0, entete_ - 30, page.width(), entete_ - 30);
    }

    // Text in a box, cut into lines at word or path boundaries; the box
    // taken, from its top.
    QRect ecrire_chemin(const QRect& boite, const QString& texte)
    {
        const QFontMetrics fm(peintre_.font(), &pdf_);
        const QString lignes = lignes_entieres(texte, fm, boite.width()).join(QLatin1Char('\n'));
        QRect occupe;
        peintre_.drawText(boite, Qt::AlignLeft | Qt::AlignTop, lignes, &occupe);
        return occupe;
    }

    // The window's pictures on the left, side by side; what they are, in
    // the room left on the right.
    void dessiner(const QRect& cellule, const Vignette& v)
    {
        int x = cellule.left();
        int bas_bouton = cellule.top();
        for (const QImage* image : {&v.image, &v.bouton}) {
            if (image->isNull())
                continue;
            // Each window pixel becomes a square of dots: the picture is
            // stored at the window's own size and the page scales it
            // without smoothing.
            const QRect cible(QPoint(x, cellule.top()), image->size() * echelle);
            if (image == &v.bouton)
                peintre_.drawImage(cible, une_fois(*image));
            else if (!v.fond.isNull() && v.fond.size() == image->size()) {
                // The panel's background, stored once in the file, and over
                // it only the pixels its texts change, kept exactly (as
                // small as JPEG would make them): most of a record's bytes
                // were its background's grain, the same for all.
                peintre_.drawImage(cible, une_fois(v.fond));
                peintre_.setRenderHint(QPainter::LosslessImageRendering, true);
                peintre_.drawImage(cible, ce_qui_change(*image, v.fond));
                peintre_.setRenderHint(QPainter::LosslessImageRendering, false);
            } else
                peintre_.drawImage(cible, image->convertToFormat(QImage::Format_RGB32));
            const bool marquee = image == &v.image && !v.constats.isEmpty();
            peintre_.setPen(marquee ? QPen(rouge, 8) : QPen(Qt::gray, 2));
            peintre_.drawRect(cible.adjusted(-1, -1, 0, 0));
            if (marquee) {
                // A red disc with the number of findings, on the corner.
                const QRect pastille(cible.topLeft() - QPoint(30, 30), QSize(90, 90));
                peintre_.setBrush(rouge);
                peintre_.drawEllipse(pastille);
                peintre_.setBrush(Qt::NoBrush);
                QFont f(QStringLiteral("DejaVu Sans"));
                f.setPointSizeF(9);
                f.setBold(true);
                peintre_.setFont(f);
                peintre_.setPen(Qt::white);
                peintre_.drawText(pastille, Qt::AlignCenter, QString::number(v.constats.size()));
            }
            if (image == &v.bouton)
                bas_bouton = cible.bottom() + 1 + 30;
            x += cible.width() + 30;
        }
        if (!v.bouton.isNull())
            x -= v.bouton.width() * echelle + 30;
        const QRect texte(x, bas_bouton, cellule.right() - x, cellule.bottom() - bas_bouton);

        QFont f(QStringLiteral("DejaVu Sans"));
        f.setPointSizeF(8);
        f.setBold(true);
        peintre_.setPen(Qt::black);
        peintre_.setFont(f);
        QRect occupe;
        peintre_.drawText(texte, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, v.titre, &occupe);
        f.setBold(false);
        peintre_.setFont(f);
        QRect suite = texte;
        suite.setTop(occupe.bottom() + 10);
        occupe = ecrire_chemin(suite, v.lieu);
        if (!v.cible.isEmpty()) {
            suite.setTop(occupe.bottom() + 10);
            occupe = ecrire_chemin(suite, QStringLiteral("cible : %1").arg(v.cible));
        }
        if (!v.note.isEmpty()) {
            suite.setTop(occupe.bottom() + 30);
            peintre_.drawText(suite, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, v.note, &occupe);
        }
        // The findings, as many as the cell holds (the checker has them all).
        f.setPointSizeF(6.5);
        peintre_.setFont(f);
        peintre_.setPen(rouge);
        for (const QString& c : v.constats) {
            suite.setTop(occupe.bottom() + 15);
            if (suite.height() <= 0)
                break;
            peintre_.drawText(suite, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, c, &occupe);
        }
        peintre_.setPen(Qt::black);
    }

    // `image` where it differs from `fond`, transparent elsewhere. The
    // hidden pixels take one plain colour, which JPEG stores for almost
    // nothing.
    static QImage ce_qui_change(const QImage& image, const QImage& fond)
    {
        const QImage a = image.convertToFormat(QImage::Format_RGB32);
        const QImage b = fond.convertToFormat(QImage::Format_RGB32);
        QImage c(a.size(), QImage::Format_ARGB32);
        qint64 r = 0, g = 0, bleu = 0;
        for (int y = 0; y < b.height(); ++y) {
            const QRgb* l = reinterpret_cast<const QRgb*>(b.constScanLine(y));
            for (int x = 0; x < b.width(); ++x) {
                r += qRed(l[x]);
                g += qGreen(l[x]);
                bleu += qBlue(l[x]);
            }
        }
        const qint64 n = std::max<qint64>(1, qint64(b.width()) * b.height());
        const QRgb uni = qRgba(int(r / n), int(g / n), int(bleu / n), 0);
        for (int y = 0; y < a.height(); ++y) {
            const QRgb* la = reinterpret_cast<const QRgb*>(a.constScanLine(y));
            const QRgb* lb = reinterpret_cast<const QRgb*>(b.constScanLine(y));
            QRgb* lc = reinterpret_cast<QRgb*>(c.scanLine(y));
            for (int x = 0; x < a.width(); ++x)
                lc[x] = la[x] == lb[x] ? uni : (la[x] | 0xFF000000u);
        }
        return c;
    }

    // The centre button, one picture per action, is stored once in the
    // file: the PDF writer shares an image it has already written, known by
    // its key. (The panels differ from record to record: keeping them all
    // would only fill the memory.)
    QImage une_fois(const QImage& image)
    {
        const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
        QCryptographicHash h(QCryptographicHash::Sha1);
        h.addData(QByteArrayView(reinterpret_cast<const char*>(rgb.constBits()), rgb.sizeInBytes()));
        const QByteArray cle = h.result() + QByteArray::number(rgb.width());
        const auto deja = vues_.constFind(cle);
        if (deja != vues_.constEnd())
            return *deja;
        vues_.insert(cle, rgb);
        return rgb;
    }

    QPdfWriter& pdf_;
    QPainter peintre_;
    QHash<QByteArray, QImage> vues_;
    QString titre_;
    int total_ = 0;
    QString date_;
    QString section_;
    QStringList sections_page_;
    int page_ = 0;
    Grille grille_;
    const int entete_ = 180; // dots
};

} // namespace

bool ecrire_planche(const QString& dossier, const QString& sortie, FILE* progression)
{
    Progression prog(progression);
    // The checker's findings, to mark the records they are about.
    std::vector<Constat> constats;
    Lu lu_mois;
    {
        SondesFenetre sondes(dossier);
        constats = verifier(dossier, sondes, &lu_mois, prog.etape_fiches(QStringLiteral("planche : vérification")));
        prog.effacer();
    }
    const auto dire = [](const Constat& c) {
        return (c.ligne > 0 ? QStringLiteral("ligne %1 : ").arg(c.ligne) : QString())
               + (c.gravite == Gravite::Erreur ? QStringLiteral("erreur : ") : QStringLiteral("avertissement : "))
               + c.message;
    };
    // A finding on a catalogue as a whole (missing, empty, in the wrong
    // encoding) names the line it shows best, but is no record's.
    const auto du_fichier = [](const Constat& c) { return c.code.startsWith(QStringLiteral("catalogue-")); };
    // Those of a file between two lines, as the sheet shows them; with
    // `entier`, those on the file as a whole too.
    const auto constats_de = [&](const QString& fichier, int de, int jusqua, std::vector<size_t>* quels, bool entier) {
        QStringList l;
        for (size_t k = 0; k < constats.size(); ++k) {
            const Constat& c = constats[k];
            if (c.chemin == fichier && (du_fichier(c) ? entier : c.ligne >= de && c.ligne < jusqua)) {
                l << dire(c);
                if (quels)
                    quels->push_back(k);
            }
        }
        return l;
    };

    Vitrine vitrine(dossier);
    Shapedform& fenetre = vitrine.fenetre();
    Contexte& ctx = vitrine.contexte();
    const QString racine = QDir::cleanPath(QFileInfo(dossier).absoluteFilePath());
    const auto affiche = [&](const QString& chemin) {
        return QDir(racine).relativeFilePath(QDir::cleanPath(qs(chemin_natif(ss(chemin)))));
    };

    // What the pictures cut out of the window.
    const QRect zone_fiche = reunion(fenetre, {C::zone_texte, C::french_flag_picture, C::english_flag_picture}, marge_peau);
    QRect zone_bouton;
    for (const Action& a : table_actions())
        zone_bouton |= place(fenetre, a.pictogramme) | place(fenetre, a.enfoncee);
    zone_bouton = zone_bouton.adjusted(-marge_peau, -marge_peau, marge_peau, marge_peau);
    const QRect zone_liste = reunion(fenetre, {C::Label_categorie, C::List1}, marge_peau);
    // The flags lie just below the panel: a help entry leaves them as the
    // last record set them, and they are no part of it.
    const QRect zone_aide = reunion(fenetre, {C::zone_texte}, 3);

    // The record's panel as the window shows it with its texts emptied.
    const auto sans_textes = [&] {
        constexpr Controle textes[] = {C::label_nomdusoft, C::label_auteur, C::label_descriptif, C::label_statut,
                                       C::label_prix};
        std::vector<std::string> gardes;
        for (Controle c : textes) {
            gardes.push_back(fenetre.legende(c));
            fenetre.legende(c, std::string());
        }
        QImage fond = vitrine.image(zone_fiche);
        for (size_t k = 0; k < std::size(textes); ++k)
            fenetre.legende(textes[k], gardes[k]);
        return fond;
    };

    const std::string ini = chemin_media(ctx.plateforme, arbre_media::ini);
    const QString numero = qs(lire_profil(arbre_media::section_numero, arbre_media::cle_numero, "", ini));

    // Closed (the file written whole) before the bookmarks are added.
    std::optional<QPdfWriter> ecrivain(std::in_place, sortie);
    QPdfWriter& pdf = *ecrivain;
    pdf.setResolution(resolution);
    pdf.setPageSize(QPageSize(QPageSize::A4));
    pdf.setPageMargins(QMarginsF(12, 12, 12, 12), QPageLayout::Millimeter);
    const QString titre = numero.isEmpty() ? QStringLiteral("CD Zelvo") : QStringLiteral("CD Zelvo n° %1").arg(numero);
    pdf.setTitle(QStringLiteral("Planche de contrôle — %1").arg(titre));
    pdf.setCreator(QStringLiteral("dalmor-atelier"));

    const auto chemin_catalogue = [&](const Categorie& cat) {
        return qs(chemin_media(ctx.plateforme, arbre_media::dossier_catalogues) + nom_catalogue(cat.numero));
    };
    const auto& categories = table_categories();
    const int nb_categories = static_cast<int>(categories.size()) - 1;
    // Each category: its file, its entries, its list's screenfuls.
    struct Rubrique {
        QString nom, fichier;
        QStringList noms;
        int ecrans = 1;
        int page = 0;
        int premiere_entree = std::numeric_limits<int>::max(); // the line of its first entry
        int erreurs = 0, avertissements = 0;
    };
    std::vector<Rubrique> rubriques;
    std::vector<int> sections;
    for (int secteur = 1; secteur <= nb_categories; ++secteur) {
        const Categorie& cat = categories[static_cast<size_t>(secteur)];
        vitrine.choisir_categorie(secteur);
        Rubrique r;
        r.nom = QString::fromUtf8(cat.titre);
        r.fichier = affiche(chemin_catalogue(cat));
        r.noms = vitrine.entrees();
        if (std::optional<std::string> lus = lire_fichier(chemin_natif(ss(chemin_catalogue(cat))), arbre_media::taille_catalogue_max)) {
            const CatalogueLu lu(QByteArray::fromStdString(*lus));
            if (!lu.entrees().empty())
                r.premiere_entree = lu.ligne(lu.entrees().front());
        }
        const int par_ecran = vitrine.lignes_visibles_liste();
        r.ecrans = std::max<int>(1, static_cast<int>((r.noms.size() + par_ecran - 1) / par_ecran));
        for (const Constat& c : constats)
            if (c.chemin == r.fichier)
                ++(c.gravite == Gravite::Erreur ? r.erreurs : r.avertissements);
        sections.push_back(r.ecrans + static_cast<int>(r.noms.size()));
        rubriques.push_back(std::move(r));
    }
    sections.push_back(static_cast<int>(table_aide().size()));
    // Where each category starts, after the summary's pages.
    const auto debuts = [&](int pages_sommaire) {
        Grille g;
        for (size_t k = 0; k < rubriques.size(); ++k) {
            g.section();
            g.placer();
            rubriques[k].page = pages_sommaire + g.page;
            for (int n = 1; n < sections[k]; ++n)
                g.placer();
        }
    };


    const QString date = QLocale(QLocale::French).toString(QDate::currentDate(), QStringLiteral("d MMMM yyyy"));
    Pages pages(pdf, titre, date);
    if (!pages.ouvrir()) {
        prog.ligne(QStringLiteral("planche : impossible d'écrire %1").arg(sortie));
        return false;
    }

    // The summary: the month's counts, each category, then every finding
    // that no record shows (the profile, the credit line, the sounds, the
    // banners, the installer, a catalogue as a whole).
    const auto blocs_sommaire = [&] {
        std::vector<Bloc> b;
        b.push_back({.texte = QStringLiteral("Sommaire — %1").arg(titre), .taille = 14, .gras = true, .avant = 0});
        b.push_back({.texte = bilan(lu_mois) + QStringLiteral(" : ") + resume(constats), .taille = 10, .gras = true, .avant = 30});
        b.push_back({.texte = QStringLiteral("Rubriques, dans l'ordre de la roue"), .taille = 10, .gras = true, .avant = 60});
        for (const Rubrique& r : rubriques)
            b.push_back({.texte = QStringLiteral("%1 (%2) : %3 fiche%4, %5 erreur%6, %7 avertissement%8 — page %9")
                                      .arg(r.nom, r.fichier)
                                      .arg(r.noms.size())
                                      .arg(r.noms.size() > 1 ? QStringLiteral("s") : QString())
                                      .arg(r.erreurs)
                                      .arg(r.erreurs > 1 ? QStringLiteral("s") : QString())
                                      .arg(r.avertissements)
                                      .arg(r.avertissements > 1 ? QStringLiteral("s") : QString())
                                      .arg(r.page),
                         .couleur = r.erreurs ? rouge : Qt::black,
                         .avant = 8});
        b.push_back({.texte = QStringLiteral("Hors des fiches : profil, ligne de crédit, sons, bannières, installateur"),
                     .taille = 10,
                     .gras = true,
                     .avant = 60});
        int n = 0;
        for (size_t k = 0; k < constats.size(); ++k) {
            const Constat& c = constats[k];
            const auto r = std::find_if(rubriques.begin(), rubriques.end(), [&](const Rubrique& x) { return x.fichier == c.chemin; });
            if (r != rubriques.end() && !du_fichier(c) && c.ligne >= r->premiere_entree)
                continue; // a record's: beside its picture
            b.push_back({.texte = ligne_constat(c),
                         .couleur = c.gravite == Gravite::Erreur ? rouge : QColor(150, 90, 0),
                         .avant = 12,
                         .constat = static_cast<int>(k)});
            ++n;
        }
        if (n == 0)
            b.push_back({.texte = QStringLiteral("Aucun constat : le profil, la ligne de crédit, les sons, les bannières et "
                                                 "l'installateur sont tels que l'interface les attend."),
                         .avant = 12});
        return b;
    };
    // Its pages, measured first, so that each category's page is known.
    int pages_sommaire = 1;
    for (int passe = 0; passe < 2; ++passe) {
        debuts(pages_sommaire);
        std::vector<Bloc> b = blocs_sommaire();
        int y = pages.haut_texte(), n = 0;
        for (Bloc& bloc : b) {
            const int h = pages.mesurer(bloc);
            if (y + h > pages.haut_texte() && y > 0) {
                ++n;
                y = 0;
            }
            y += h;
        }
        pages_sommaire = n;
    }
    debuts(pages_sommaire);
    pages.total(pages_sommaire + Pages::pages_pour(sections));

    std::vector<Signet> signets;
    {
        std::vector<Bloc> b = blocs_sommaire();
        const std::vector<int> ou = pages.sommaire(b);
        Signet s{.titre = QStringLiteral("Sommaire"), .page = 1};
        for (size_t k = 0; k < b.size(); ++k)
            if (b[k].constat >= 0) {
                const Constat& c = constats[static_cast<size_t>(b[k].constat)];
                s.enfants.push_back({.titre = court(ligne_constat(c)), .page = ou[k]});
            }
        s.ouvert = s.enfants.size() <= 30;
        signets.push_back(std::move(s));
    }

    int fiches = 0;
    for (int secteur = 1; secteur <= nb_categories; ++secteur) {
        const Categorie& cat = categories[static_cast<size_t>(secteur)];
        const Rubrique& rub = rubriques[static_cast<size_t>(secteur - 1)];
        const QString& rubrique = rub.nom;
        const QString chemin = chemin_catalogue(cat);
        const QString& fichier = rub.fichier;
        const QString nom_fichier = QFileInfo(fichier).fileName();
        pages.section(QStringLiteral("%1 (%2)").arg(rubrique, fichier));
        Signet signet{.titre = QStringLiteral("%1 (%2)").arg(rubrique, nom_fichier), .ouvert = false};

        vitrine.choisir_categorie(secteur);
        const QStringList& noms = rub.noms;
        std::optional<QByteArray> octets;
        if (std::optional<std::string> lus = lire_fichier(chemin_natif(ss(chemin)), arbre_media::taille_catalogue_max))
            octets = QByteArray::fromStdString(*lus);
        const CatalogueLu lu(octets.value_or(QByteArray()));

        // The list, one picture per screenful.
        const int par_ecran = vitrine.lignes_visibles_liste();
        for (int debut = 0; debut == 0 || debut < noms.size(); debut += par_ecran) {
            vitrine.faire_defiler_liste(debut);
            Vignette v;
            v.titre = noms.size() <= par_ecran
                          ? QStringLiteral("Liste : %1 (%2 entrée%3)").arg(rubrique).arg(noms.size()).arg(noms.size() > 1 ? QStringLiteral("s") : QString())
                          : QStringLiteral("Liste : %1, entrées %2 à %3 sur %4")
                                .arg(rubrique)
                                .arg(debut + 1)
                                .arg(std::min<int>(debut + par_ecran, noms.size()))
                                .arg(noms.size());
            v.lieu = nom_fichier;
            v.image = vitrine.image(zone_liste);
            if (!octets)
                v.note = QStringLiteral("Catalogue absent : la liste reste vide.");
            else if (noms.isEmpty())
                v.note = QStringLiteral("Aucune entrée : la liste reste vide.");
            // The findings on the whole file or before its first entry.
            std::vector<size_t> quels;
            if (debut == 0)
                v.constats = constats_de(fichier, 0, rub.premiere_entree, &quels, true);
            const int page = pages.placer(v);
            if (debut == 0)
                signet.page = page;
            for (size_t k : quels)
                signet.enfants.push_back({.titre = court(QStringLiteral("Liste — ") + dire(constats[k])), .page = page});
        }
        vitrine.faire_defiler_liste(0);

        for (int i = 0; i < noms.size(); ++i) {
            prog.etape(QStringLiteral("planche : %1, fiche %2 sur %3").arg(rubrique).arg(i + 1).arg(noms.size()));
            vitrine.choisir_entree(i);
            Vignette v;
            v.titre = QStringLiteral("n° %1 — %2").arg(i + 1).arg(noms[i]);
            const int ligne = i < static_cast<int>(lu.entrees().size()) ? lu.ligne(lu.entrees()[static_cast<size_t>(i)]) : 0;
            v.lieu = ligne > 0 ? QStringLiteral("%1:%2").arg(nom_fichier).arg(ligne) : nom_fichier;
            if (const auto f = lu.fiche(static_cast<size_t>(i))) {
                v.cible = qs(LecteurArticles::decoder_article(f->chemin)).trimmed();
                // The systems it opens on, as the checker says.
                const auto lancement = composer_fiche(*f, ss(QFileInfo(dossier).absoluteFilePath())).chemin_lancement;
                if (const QString ou = nom_systemes(systemes_cible(lancement)); !ou.isEmpty())
                    v.cible += QStringLiteral(" — %1").arg(ou);
            }
            // The record runs from its entry's line to the next entry's.
            const int suivante = i + 1 < static_cast<int>(lu.entrees().size())
                                     ? lu.ligne(lu.entrees()[static_cast<size_t>(i + 1)])
                                     : std::numeric_limits<int>::max();
            std::vector<size_t> quels;
            if (ligne > 0)
                v.constats = constats_de(fichier, ligne, suivante, &quels, false);
            v.image = vitrine.image(zone_fiche);
            v.fond = sans_textes();
            v.bouton = vitrine.image(zone_bouton);
            const int page = pages.placer(v);
            for (size_t k : quels)
                signet.enfants.push_back(
                    {.titre = court(QStringLiteral("n° %1 %2 — %3").arg(i + 1).arg(noms[i], dire(constats[k]))), .page = page});
            ++fiches;
        }
        signets.push_back(std::move(signet));
        prog.ligne(QStringLiteral("planche : %1 (%2), %3 fiche%4").arg(rubrique, fichier).arg(noms.size()).arg(noms.size() > 1 ? QStringLiteral("s") : QString()));
    }

    pages.section(QStringLiteral("aide"));
    Signet aide{.titre = QStringLiteral("Textes d'aide")};
    for (const DefinitionAide& a : table_aide()) {
        vitrine.montrer_aide(a.id);
        Vignette v;
        v.titre = QStringLiteral("Aide : %1").arg(qs(fenetre.legende(C::label_nomdusoft)));
        v.lieu = QString::fromLatin1(a.nom);
        v.image = vitrine.image(zone_aide);
        const int page = pages.placer(v);
        if (aide.page == 1 && page > 1)
            aide.page = page;
    }
    signets.push_back(std::move(aide));
    pages.fermer();
    const int nb_pages = pages.pages();
    ecrivain.reset();

    // The bookmarks, once the writer has closed the file.
    QFile f(sortie);
    QByteArray octets;
    if (f.open(QIODevice::ReadOnly))
        octets = avec_signets(f.readAll(), signets);
    f.close();
    if (octets.isEmpty() || !f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(octets) != octets.size()) {
        prog.ligne(QStringLiteral("planche : impossible d'ajouter les signets à %1").arg(sortie));
        return false;
    }
    f.close();
    prog.ligne(QStringLiteral("planche : %1 fiches et %2 textes d'aide, %3 pages écrites dans %4")
                   .arg(fiches)
                   .arg(table_aide().size())
                   .arg(nb_pages)
                   .arg(sortie));
    return true;
}

} // namespace dalmor::atelier
