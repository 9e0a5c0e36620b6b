#include "atelier/planche.h"

#include "atelier/catalogue_lu.h"
#include "atelier/progression.h"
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
#include <QFileInfo>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>
#include <limits>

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
    QImage bouton; // the centre button, beside a record
    QString cible; // the record's target, as written
    QString note;  // when there is nothing to show
    QStringList constats; // the checker's findings on it: marked in red
};

class Pages {
public:
    // `total`: the pages the sheet will have; `date`: the day it is drawn.
    Pages(QPdfWriter& pdf, QString titre, int total, QString date)
        : pdf_(pdf)
        , titre_(std::move(titre))
        , total_(total)
        , date_(std::move(date))
    {
    }

    bool ouvrir()
    {
        if (!peintre_.begin(&pdf_))
            return false;
        // The pictures are stored at the window's own size and JPEG-compressed
        // at the writer's high quality: a third of the bytes of the same
        // pixels enlarged and kept losslessly, and no difference to the eye
        // at the sheet's scale.
        return true;
    }
    void fermer() { peintre_.end(); }
    int pages() const { return page_; }

    // Starts a new page for a section of the sheet.
    void section(const QString& nom)
    {
        section_ = nom;
        case_ = colonnes * rangees; // the next picture opens a page
    }

    void placer(const Vignette& v)
    {
        if (case_ >= colonnes * rangees)
            nouvelle_page();
        const QRect page = pdf_.pageLayout().paintRectPixels(resolution);
        const int haut_cases = page.height() - entete_;
        const int l = page.width() / colonnes;
        const int h = haut_cases / rangees;
        const QRect cellule(QPoint((case_ % colonnes) * l, entete_ + (case_ / colonnes) * h), QSize(l, h));
        dessiner(cellule.adjusted(20, 20, -20, -20), v);
        ++case_;
    }

private:
    void nouvelle_page()
    {
        if (page_ > 0)
            pdf_.newPage();
        ++page_;
        case_ = 0;
        const QRect page = pdf_.pageLayout().paintRectPixels(resolution);
        QFont f(QStringLiteral("DejaVu Sans"));
        f.setPointSizeF(10);
        f.setBold(true);
        peintre_.setFont(f);
        peintre_.setPen(Qt::black);
        // The issue and the section, the page among all; below, the day.
        const QRect bande(0, 0, page.width(), 70);
        const QString numero_page = QStringLiteral("page %1 / %2").arg(page_).arg(total_);
        peintre_.drawText(bande, Qt::AlignRight | Qt::AlignVCenter, numero_page);
        const int place_page = QFontMetrics(f, &pdf_).horizontalAdvance(numero_page) + 60;
        peintre_.drawText(bande.adjusted(0, 0, -place_page, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                          QFontMetrics(f, &pdf_).elidedText(titre_ + QStringLiteral(" — ") + section_, Qt::ElideRight,
                                                            bande.width() - place_page));
        f.setBold(false);
        f.setPointSizeF(8);
        peintre_.setFont(f);
        peintre_.drawText(QRect(0, 75, page.width(), 60), Qt::AlignLeft | Qt::AlignVCenter,
                          QStringLiteral("Planche de contrôle du %1").arg(date_));
        peintre_.drawLine(0, entete_ - 30, page.width(), entete_ - 30);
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
            peintre_.drawImage(cible, image == &v.bouton ? une_fois(*image) : image->convertToFormat(QImage::Format_RGB32));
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
        peintre_.drawText(suite, Qt::AlignLeft | Qt::AlignTop | Qt::TextWrapAnywhere, v.lieu, &occupe);
        if (!v.cible.isEmpty()) {
            suite.setTop(occupe.bottom() + 10);
            peintre_.drawText(suite, Qt::AlignLeft | Qt::AlignTop | Qt::TextWrapAnywhere,
                              QStringLiteral("cible : %1").arg(v.cible), &occupe);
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
    int total_;
    QString date_;
    QString section_;
    int page_ = 0;
    int case_ = colonnes * rangees;
    const int entete_ = 180; // dots
};

} // namespace

bool ecrire_planche(const QString& dossier, const QString& sortie, FILE* progression)
{
    Progression prog(progression);
    // The checker's findings, to mark the records they are about.
    std::vector<Constat> constats;
    {
        SondesFenetre sondes(dossier);
        constats = verifier(dossier, sondes, nullptr, prog.etape_fiches(QStringLiteral("planche : vérification")));
        prog.effacer();
    }
    // Those of a file between two lines (0: the whole file), as the sheet shows them.
    const auto constats_de = [&](const QString& fichier, int de, int jusqua) {
        QStringList l;
        for (const Constat& c : constats)
            if (c.chemin == fichier && c.ligne >= de && c.ligne < jusqua)
                l << (c.ligne > 0 ? QStringLiteral("ligne %1 : ").arg(c.ligne) : QString())
                         + (c.gravite == Gravite::Erreur ? QStringLiteral("erreur : ") : QStringLiteral("avertissement : "))
                         + c.message;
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

    const std::string ini = chemin_media(ctx.plateforme, arbre_media::ini);
    const QString numero = qs(lire_profil(arbre_media::section_numero, arbre_media::cle_numero, "", ini));

    QPdfWriter pdf(sortie);
    pdf.setResolution(resolution);
    pdf.setPageSize(QPageSize(QPageSize::A4));
    pdf.setPageMargins(QMarginsF(12, 12, 12, 12), QPageLayout::Millimeter);
    const QString titre = numero.isEmpty() ? QStringLiteral("CD Zelvo") : QStringLiteral("CD Zelvo n° %1").arg(numero);
    pdf.setTitle(QStringLiteral("Planche de contrôle — %1").arg(titre));
    pdf.setCreator(QStringLiteral("dalmor-atelier"));

    const auto& categories = table_categories();
    const int nb_categories = static_cast<int>(categories.size()) - 1;
    // The pages to come, for "page N / M": each category opens a page, with
    // its list (one picture per screenful) then its records; then the help.
    const auto pages_pour = [](qsizetype vignettes) {
        return static_cast<int>((vignettes + colonnes * rangees - 1) / (colonnes * rangees));
    };
    int total = pages_pour(static_cast<qsizetype>(table_aide().size()));
    for (int secteur = 1; secteur <= nb_categories; ++secteur) {
        vitrine.choisir_categorie(secteur);
        const qsizetype n = vitrine.entrees().size();
        const int par_ecran = vitrine.lignes_visibles_liste();
        total += pages_pour(std::max<qsizetype>(1, (n + par_ecran - 1) / par_ecran) + n);
    }
    const QString date = QLocale(QLocale::French).toString(QDate::currentDate(), QStringLiteral("d MMMM yyyy"));
    Pages pages(pdf, titre, total, date);
    if (!pages.ouvrir()) {
        prog.ligne(QStringLiteral("planche : impossible d'écrire %1").arg(sortie));
        return false;
    }

    int fiches = 0;
    for (int secteur = 1; secteur <= nb_categories; ++secteur) {
        const Categorie& cat = categories[static_cast<size_t>(secteur)];
        const QString rubrique = QString::fromUtf8(cat.titre);
        const QString chemin = qs(chemin_media(ctx.plateforme, arbre_media::dossier_catalogues) + nom_catalogue(cat.numero));
        const QString fichier = affiche(chemin);
        const QString nom_fichier = QFileInfo(fichier).fileName();
        pages.section(QStringLiteral("%1 (%2)").arg(rubrique, fichier));

        vitrine.choisir_categorie(secteur);
        const QStringList noms = vitrine.entrees();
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
            if (debut == 0)
                v.constats = constats_de(fichier, 0, lu.entrees().empty() ? std::numeric_limits<int>::max()
                                                                          : lu.ligne(lu.entrees().front()));
            pages.placer(v);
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
            if (ligne > 0)
                v.constats = constats_de(fichier, ligne, suivante);
            v.image = vitrine.image(zone_fiche);
            v.bouton = vitrine.image(zone_bouton);
            pages.placer(v);
            ++fiches;
        }
        prog.ligne(QStringLiteral("planche : %1 (%2), %3 fiche%4").arg(rubrique, fichier).arg(noms.size()).arg(noms.size() > 1 ? QStringLiteral("s") : QString()));
    }

    pages.section(QStringLiteral("aide"));
    for (const DefinitionAide& a : table_aide()) {
        vitrine.montrer_aide(a.id);
        Vignette v;
        v.titre = QStringLiteral("Aide : %1").arg(qs(fenetre.legende(C::label_nomdusoft)));
        v.lieu = QString::fromLatin1(a.nom);
        v.image = vitrine.image(zone_aide);
        pages.placer(v);
    }
    pages.fermer();
    prog.ligne(QStringLiteral("planche : %1 fiches et %2 textes d'aide, %3 pages écrites dans %4")
                   .arg(fiches)
                   .arg(table_aide().size())
                   .arg(pages.pages())
                   .arg(sortie));
    return true;
}

} // namespace dalmor::atelier
