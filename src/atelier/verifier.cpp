#include "atelier/verifier.h"

#include "atelier/catalogue_lu.h"
#include "atelier/plateforme_muette.h"

#include "banners/banniere.h"
#include "catalogue/actions.h"
#include "formats/arbre_media.h"
#include "formats/chemins.h"
#include "formats/fiche.h"
#include "formats/fichiers.h"
#include "formats/lecteur.h"
#include "formats/onde.h"
#include "formats/profil.h"
#include "formats/texte.h"
#include "platform/ouverture.h"
#include "platform/plateforme_enregistreuse.h"
#include "demarrage/demarrage.h"
#include "state/medias.h"
#include "state/vue_memoire.h"
#include "platform/passerelle_qt.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QHash>
#include <QLocale>
#include <QRegularExpression>
#include <QStringDecoder>

#include <algorithm>
#include <map>
#include <set>

namespace dalmor::atelier {

namespace {

// The core's readers through the tool's Qt strings and bytes: the same
// readers as the interface's, converted at this one place.
QString chemin_natif_qt(const QString& chemin) { return qs(chemin_natif(ss(chemin))); }
QString lire_profil_qt(const QString& section, const QString& cle, const QString& defaut, const QString& chemin,
                       int taille_tampon = tampon_profil)
{
    return qs(lire_profil(ss(section), ss(cle), ss(defaut), ss(chemin), taille_tampon));
}
std::optional<int> ligne_profil_qt(const QString& section, const QString& cle, const QString& chemin)
{
    return ligne_profil(ss(section), ss(cle), ss(chemin));
}
SectionProfil section_profil_qt(const QString& section, const QString& chemin) { return section_profil(ss(section), ss(chemin)); }
std::optional<QByteArray> lire_fichier_qt(const QString& natif, qint64 max)
{
    if (std::optional<std::string> lus = lire_fichier(ss(natif), max))
        return QByteArray::fromStdString(*lus);
    return std::nullopt;
}
QString depuis_cp1252_qt(QByteArrayView octets) { return qs(depuis_cp1252(sv(octets))); }
QString decoder_qt(QByteArrayView octets) { return qs(LecteurArticles::decoder_article(sv(octets))); }
bool est_fichier_qt(const QString& natif) { return est_fichier(ss(natif)); }
bool est_url_qt(const QString& cible) { return est_url(ss(cible)); }

using C = Controle;

// The sections and keys of interface.ini the interface reads, in the tool's strings.
const QString section_numero = qs(arbre_media::section_numero);
const QString section_duree = qs(arbre_media::section_duree);
const QString section_auteurs = qs(arbre_media::section_auteurs);
const QString section_urls = qs(arbre_media::section_urls);
const QString cle_numero = qs(arbre_media::cle_numero);
const QString cle_duree = qs(arbre_media::cle_duree);
const QString cle_credit = qs(arbre_media::cle_credit);

// What each sound accompanies, and how long it may last before the next cue
// or the end of the program usually cuts it: a tick is cut by the next one
// when the user runs through the list with the arrow keys, the start sound by
// the user's first click.
struct Son {
    void (*jouer)(Contexte&);
    const char* quand;
    const char* coupe; // what cuts it off
    double secondes_max;
};
const Son sons[] = {
    {son_sortie_a, "au démarrage", "le premier clic le coupera", 3.0},
    {son_sortie_b, "quand la fenêtre est réduite ou fermée", "le son suivant ou la fin du programme le coupera", 2.0},
    {son_tick, "à chaque secteur de la roue pressé, à chaque entrée choisie dans la liste et à chaque clic sur une "
               "bannière", "en parcourant la liste, le tick suivant le coupera", 0.3},
    {son_tick2, "au lancement d'un programme", "le son suivant le coupera", 1.0},
};

// A banner animating faster than this (or with more pixels a second) costs
// processor time for a change nobody sees.
constexpr int delai_banniere_min_ms = 50;
constexpr qint64 pixels_par_seconde_max = 1'000'000;

// Joliet keeps 64 UTF-16 units of a name and has no room for these.
constexpr int joliet_longueur_max = 64;
const QString joliet_interdits = QStringLiteral("*/:;?\\");

// Extensions of files the desktop starts as programs.
const QStringList extensions_programmes = {QStringLiteral("exe"), QStringLiteral("sh"), QStringLiteral("bin"),
                                           QStringLiteral("run"), QStringLiteral("appimage")};

QString guillemets(const QString& s) { return QStringLiteral("« %1 »").arg(s); }

// A text as a French list: "a, b et c".
QString enumeration(const QStringList& l)
{
    if (l.size() <= 1)
        return l.value(0);
    return l.first(l.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" et ") + l.last();
}

QString secondes(double s) { return QLocale(QLocale::French).toString(s, 'f', s < 10 ? 1 : 0) + QStringLiteral(" s"); }

// UTF-8 text that a Windows-1252 reader misreads: valid UTF-8 holding at least
// one character beyond ASCII. The byte offset of the first such character.
std::optional<qsizetype> utf8_mal_lu(QByteArrayView octets)
{
    const auto hors_ascii = std::find_if(octets.begin(), octets.end(), [](char c) { return uchar(c) >= 0x80; });
    if (hors_ascii == octets.end())
        return std::nullopt;
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString texte = utf8.decode(octets);
    if (utf8.hasError())
        return std::nullopt;
    return hors_ascii - octets.begin();
}

// The byte just past an item read by the catalogue reader (a view into `contenu`).
qsizetype position_fin(QByteArrayView contenu, QByteArrayView article)
{
    return article.data() ? article.data() + article.size() - contenu.data() : contenu.size();
}

bool utf16(QByteArrayView octets)
{
    return octets.startsWith("\xFF\xFE") || octets.startsWith("\xFE\xFF");
}

// A section name with its accents and letter case put aside, to recognise a
// header written almost right.
QString sans_accents(const QString& nom)
{
    QString s = nom.normalized(QString::NormalizationForm_D);
    s.removeIf([](QChar c) { return c.category() == QChar::Mark_NonSpacing; });
    return s.simplified().toCaseFolded();
}

// The line holding byte `pos`, decoded as the interface does (Windows-1252).
QString ligne_lue(QByteArrayView octets, qsizetype pos)
{
    qsizetype debut = pos, fin = pos;
    while (debut > 0 && octets[debut - 1] != '\n' && octets[debut - 1] != '\r')
        --debut;
    while (fin < octets.size() && octets[fin] != '\n' && octets[fin] != '\r')
        ++fin;
    QString l = depuis_cp1252_qt(octets.sliced(debut, fin - debut)).trimmed();
    if (l.size() > 60)
        l = l.left(59) + QStringLiteral("…");
    return l;
}

bool est_programme(const QFileInfo& info)
{
    if (extensions_programmes.contains(info.suffix().toLower()))
        return true;
    QFile f(info.absoluteFilePath());
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray tete = f.read(4);
    return tete.startsWith("#!") || tete == "\x7f" "ELF";
}

// The first component of a native path below `racine` that does not exist,
// letter case ignored, as a backslash path from `racine`; empty when all exist.
QString premier_manquant(const QString& natif, const QString& racine)
{
    const QString propre = QDir::cleanPath(natif);
    QString relatif = QDir(racine).relativeFilePath(propre);
    if (relatif.startsWith(QStringLiteral("..")))
        return {};
    const QStringList parties = relatif.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QString chemin = racine;
    for (qsizetype i = 0; i < parties.size(); ++i) {
        chemin += QLatin1Char('/') + parties[i];
        if (!QFileInfo::exists(chemin_natif_qt(chemin)))
            return parties.first(i + 1).join(QLatin1Char('\\'));
    }
    return {};
}

// A code as it should be written: shareware, 100 francs, run, French.
constexpr const char* exemple_code = "S!F100!E!F";

// The four items of a record, by name.
const char* const noms_articles[] = {"auteur", "code", "chemin", "descriptif"};

class Verification {
public:
    Verification(const QString& dossier, Sondes& sondes, const Etape& etape)
        : dossier_(QDir::cleanPath(QFileInfo(dossier).absoluteFilePath()))
        , plateforme_(dossier_)
        , sondes_(sondes)
        , etape_(etape)
    {
    }

    const Lu& lu() const { return lu_; }

    std::vector<Constat> executer()
    {
        if (!QFileInfo(chemin_natif_qt(dossier_ + QStringLiteral("/zelvo"))).isDir()) {
            erreur("racine-sans-zelvo", QStringLiteral("zelvo"), 0,
                   QStringLiteral("pas de dossier zelvo : le dossier vérifié doit être la racine du CD, "
                                  "qui contient zelvo/ ; l'interface n'y trouverait rien"));
            return constats_;
        }
        interface_ini();
        catalogues();
        bannieres();
        sons_();
        explorateur();
        noms();
        trier(constats_);
        return constats_;
    }

private:
    // --- findings ---------------------------------------------------------

    void ajouter(const char* code, const QString& chemin, int ligne, Gravite g, const QString& message)
    {
        constats_.push_back({chemin, ligne, g, message, QLatin1String(code)});
    }
    void erreur(const char* code, const QString& chemin, int ligne, const QString& m)
    {
        ajouter(code, chemin, ligne, Gravite::Erreur, m);
    }
    void avertir(const char* code, const QString& chemin, int ligne, const QString& m)
    {
        ajouter(code, chemin, ligne, Gravite::Avertissement, m);
    }

    // The full path the interface builds for a media path, and the native file it reaches.
    QString media(const QString& relatif) const { return qs(chemin_media(plateforme_, ss(relatif))); }

    // How a path shows in a finding: relative to the tree, as found on the
    // disc when it exists (letter case of the disc), else as the interface writes it.
    QString affiche(const QString& chemin) const
    {
        const QString natif = QDir::cleanPath(chemin_natif_qt(chemin));
        const QString rel = QDir(dossier_).relativeFilePath(natif);
        return rel;
    }

    // --- interface.ini ----------------------------------------------------

    void interface_ini()
    {
        ini_ = media(qs(arbre_media::ini));
        const QString nom = affiche(ini_);
        const std::optional<QByteArray> octets = lire_fichier_qt(chemin_natif_qt(ini_), arbre_media::taille_profil_max);
        if (!octets) {
            erreur("ini-absent", nom, 0,
                   QStringLiteral("fichier absent : l'interface refusera de démarrer (ligne de crédit "
                                  "introuvable), et le numéro et les liens des bannières manqueront"));
            return;
        }

        // The section headers as written, to point at one written almost right.
        {
            const QString texte = octets->startsWith("\xEF\xBB\xBF") ? QString::fromUtf8(octets->sliced(3))
                                                                      : depuis_cp1252_qt(*octets);
            const QStringList lignes = texte.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
            for (qsizetype i = 0; i < lignes.size(); ++i) {
                const QString l = lignes[i].trimmed();
                if (l.startsWith(QLatin1Char('[')) && l.contains(QLatin1Char(']')))
                    entetes_.push_back({l.mid(1, l.indexOf(QLatin1Char(']')) - 1).trimmed(), static_cast<int>(i + 1)});
            }
        }

        if (utf16(*octets))
            erreur("ini-utf16", nom, 1,
                   QStringLiteral("fichier en UTF-16 : l'interface lit des octets Windows-1252 et n'y trouve aucune "
                                  "section ; elle refusera de démarrer. Enregistrez-le en Windows-1252"));
        else if (!octets->startsWith("\xEF\xBB\xBF")) {
            if (const auto pos = utf8_mal_lu(*octets))
                erreur("ini-utf8-sans-bom", nom, NumerosDeLigne(*octets).ligne(*pos),
                       QStringLiteral("fichier en UTF-8 sans marque (BOM) : l'interface le lit en Windows-1252 et "
                                      "voit %1 ; les sections « Numéro en cours » et « URL des bannières » ne "
                                      "seront pas trouvées (numéro vide, bannières sans lien). Enregistrez-le en "
                                      "Windows-1252, ou en UTF-8 avec BOM")
                           .arg(guillemets(ligne_lue(*octets, *pos))));
        }

        // The credit line.
        const QString credit = lire_profil_qt(section_auteurs, cle_credit, QString(), ini_, 0);
        const QString attendu = qs(arbre_media::ligne_credit);
        if (credit != attendu) {
            const auto ligne = ligne_profil_qt(section_auteurs, cle_credit, ini_);
            if (ligne)
                erreur("credit-different", nom, *ligne,
                       QStringLiteral("ligne de crédit %1 au lieu de %2 : l'interface refusera de démarrer")
                           .arg(guillemets(credit), guillemets(attendu)));
            else {
                const auto [ligne_section, section_lue] = ou_manque(section_auteurs);
                erreur("credit-absent", nom, ligne_section,
                       QStringLiteral("pas de ligne de crédit « Copyright=%1 » dans la section [Auteurs]%2 : "
                                      "l'interface refusera de démarrer")
                           .arg(attendu, section_lue));
            }
        }

        // The issue number.
        const QString numero_entier = lire_profil_qt(section_numero, cle_numero, QString(), ini_, 0);
        const QString numero = lire_profil_qt(section_numero, cle_numero, QString(), ini_);
        if (const auto ligne = ligne_profil_qt(section_numero, cle_numero, ini_)) {
            if (numero_entier.isEmpty())
                erreur("numero-vide", nom, *ligne, QStringLiteral("numéro vide : l'afficheur du numéro restera vide"));
            else if (numero_entier.size() > numero.size())
                avertir("numero-coupe", nom, *ligne, coupe_49(numero_entier, numero, QStringLiteral("l'afficheur montrera")));
            if (!numero.isEmpty())
                if (const auto d = sondes_.numero(numero))
                    avertir("numero-deborde", nom, *ligne,
                            QStringLiteral("le numéro %1 déborde de son afficheur : on n'en verra que %2")
                                .arg(guillemets(numero), guillemets(d->visible)));
        } else {
            const auto [ligne_section, section_lue] = ou_manque(section_numero);
            erreur("numero-absent", nom, ligne_section,
                   QStringLiteral("pas de numéro (« numero= » dans la section [Numéro en cours])%1 : "
                                  "l'afficheur du numéro restera vide")
                       .arg(section_lue));
        }

        // The banner period.
        const QString duree_entiere = lire_profil_qt(section_duree, cle_duree, QString(), ini_, 0);
        const QString duree = lire_profil_qt(section_duree, cle_duree, QString(), ini_);
        if (const auto ligne = ligne_profil_qt(section_duree, cle_duree, ini_)) {
            if (duree_entiere.size() > duree.size())
                avertir("periode-coupee", nom, *ligne, coupe_49(duree_entiere, duree, QStringLiteral("l'interface lira")));
            const auto fr = intervalle_bannieres(ss(duree), Nombres{","});
            const auto en = intervalle_bannieres(ss(duree), Nombres{"."});
            if (!fr && !en)
                avertir("periode-illisible", nom, *ligne,
                        QStringLiteral("période %1 illisible ou hors de 0 à 65,535 secondes : l'interface "
                                       "la remplacera par 10 s")
                            .arg(guillemets(duree)));
            else if (fr != en)
                avertir("periode-selon-langue", nom, *ligne,
                        QStringLiteral("la période %1 dépend de la langue du système : %2 en français, %3 "
                                       "en anglais ; écrivez un nombre entier de secondes")
                            .arg(guillemets(duree), periode(fr), periode(en)));
            else if (*fr == 0)
                avertir("periode-nulle", nom, *ligne,
                        QStringLiteral("période 0 : les bannières ne tourneront jamais, la première reste affichée"));
        } else {
            const auto [ligne_section, section_lue] = ou_manque(section_duree);
            avertir("periode-absente", nom, ligne_section,
                    QStringLiteral("pas de période (« duree= » dans la section [cyclage en secondes])%1 : "
                                   "les bannières tourneront toutes les 10 s")
                        .arg(section_lue));
        }
    }

    // Where to point for a key the reader does not find: its section's
    // header; or, when the section itself is missing, a header that names
    // it all but the accents or the letter case, which the reader skips.
    std::pair<int, QString> ou_manque(const QString& section) const
    {
        if (const int ligne = section_profil_qt(section, ini_).ligne)
            return {ligne, QString()};
        for (const auto& [nom, ligne] : entetes_)
            if (sans_accents(nom) == sans_accents(section))
                return {ligne, QStringLiteral(" ; la section [%1] n'est pas celle-là pour l'interface, qui cherche "
                                              "[%2] à l'accent près")
                                   .arg(nom, section)};
        return {0, QStringLiteral(" ; le fichier n'a pas de section [%1]").arg(section)};
    }

    static QString periode(const std::optional<int>& ms)
    {
        return ms ? secondes(*ms / 1000.0) : QStringLiteral("10 s (illisible)");
    }

    static QString coupe_49(const QString& entier, const QString& coupe, const QString& effet)
    {
        return QStringLiteral("valeur de %1 caractères coupée aux %2 premiers : %3 %4")
            .arg(entier.size())
            .arg(coupe.size())
            .arg(effet, guillemets(coupe));
    }

    // --- catalogues -------------------------------------------------------

    void catalogues()
    {
        const auto& table = table_categories();
        for (int secteur = 1; secteur < static_cast<int>(table.size()); ++secteur)
            catalogue(secteur, table[static_cast<size_t>(secteur)]);
    }

    void catalogue(int secteur, const Categorie& categorie)
    {
        const QString chemin = media(qs(arbre_media::dossier_catalogues)) + qs(nom_catalogue(categorie.numero));
        const QString nom = affiche(chemin);
        const QString rubrique = guillemets(QString::fromUtf8(categorie.titre));
        std::optional<QByteArray> lu = lire_fichier_qt(chemin_natif_qt(chemin), arbre_media::taille_catalogue_max);
        if (!lu) {
            erreur("catalogue-absent", nom, 0, QStringLiteral("catalogue absent : la liste de la rubrique %1 restera vide").arg(rubrique));
            return;
        }
        const CatalogueLu cat(std::move(*lu));
        const QByteArray& contenu = cat.contenu();

        if (utf16(contenu))
            erreur("catalogue-utf16", nom, 1,
                   QStringLiteral("fichier en UTF-16 : l'interface lit des octets Windows-1252, la liste de la "
                                  "rubrique %1 montrera des noms illisibles. Enregistrez-le en Windows-1252")
                       .arg(rubrique));
        else if (contenu.startsWith("\xEF\xBB\xBF"))
            erreur("catalogue-bom", nom, 1,
                   QStringLiteral("le fichier commence par une marque UTF-8 (BOM) que l'interface lit comme "
                                  "le texte « ï»¿ » : une entrée en première ligne ne serait pas reconnue. "
                                  "Enregistrez-le en Windows-1252"));
        else if (const auto pos = utf8_mal_lu(contenu))
            erreur("catalogue-utf8", nom, NumerosDeLigne(contenu).ligne(*pos),
                   QStringLiteral("fichier en UTF-8 : l'interface le lit en Windows-1252 et affichera %1. "
                                  "Enregistrez-le en Windows-1252")
                       .arg(guillemets(ligne_lue(contenu, *pos))));

        ++lu_.rubriques;
        const std::vector<QByteArrayView>& entrees = cat.entrees();
        lu_.fiches += static_cast<int>(entrees.size());
        if (entrees.empty()) {
            erreur("catalogue-vide", nom, 0,
                   QStringLiteral("aucune entrée (aucune ligne ne commence par @) : la liste de la rubrique %1 "
                                  "restera vide et son secteur de la roue ne mènera à rien ; ajoutez-y au moins "
                                  "une fiche (une ligne « @nom », puis l'auteur, le code, le chemin et le "
                                  "descriptif)")
                       .arg(rubrique));
            return;
        }

        guillemets_ouverts(nom, cat);
        sondes_.choisir_categorie(secteur);
        std::map<QString, int> vus; // name -> line of its first entry
        const QString titre = QString::fromUtf8(categorie.titre);
        for (size_t i = 0; i < entrees.size(); ++i) {
            if (etape_)
                etape_(titre, static_cast<int>(i), static_cast<int>(entrees.size()));
            const int ligne_entree = cat.ligne(entrees[i]);
            const QString nom_entree = CatalogueLu::nom(entrees[i]);
            const QString qui = guillemets(nom_entree);
            const std::optional<ArticlesFiche> a = cat.fiche(i);
            if (!a) {
                const qsizetype suite = cat.articles_apres(entrees[i]);
                const size_t j = cat.article_de_entree(i);
                const bool rien = std::all_of(cat.articles().begin() + static_cast<qsizetype>(j) + 1, cat.articles().end(),
                                              [](QByteArrayView v) { return v.trimmed().isEmpty(); });
                if (nom_entree.trimmed().isEmpty() && rien) {
                    erreur("fiche-vide", nom, ligne_entree,
                           QStringLiteral("une ligne « @ » seule en fin de fichier : la liste montrera une ligne "
                                          "blanche, le panneau restera vide et le bouton n'ouvrira rien ; supprimez "
                                          "la ligne %1 ou remplissez la fiche")
                               .arg(ligne_entree));
                    continue;
                }
                erreur("fiche-coupee-fin", nom, ligne_entree,
                       QStringLiteral("la fiche de %1 est coupée par la fin du fichier (%2 ligne%3 sur les quatre : "
                                      "auteur, code, chemin, descriptif) : le panneau restera vide et le bouton "
                                      "n'ouvrira rien")
                           .arg(qui)
                           .arg(suite)
                           .arg(suite > 1 ? QStringLiteral("s") : QString()));
                continue;
            }

            // A record left empty, often at the end of a file.
            const auto vide = [](QByteArrayView v) { return v.trimmed().isEmpty(); };
            if (vide(a->nom) && vide(a->auteur) && vide(a->code) && vide(a->chemin) && vide(a->descriptif)) {
                erreur("fiche-vide", nom, ligne_entree,
                       QStringLiteral("fiche vide (une ligne « @ » puis quatre lignes blanches) : la liste montrera "
                                      "une ligne blanche, le panneau restera vide et le bouton n'ouvrira rien ; "
                                      "remplissez-la ou supprimez ses lignes %1 à %2")
                           .arg(ligne_entree)
                           .arg(cat.ligne(a->descriptif)));
                continue;
            }

            if (nom_entree.trimmed().isEmpty())
                avertir("entree-sans-nom", nom, ligne_entree, QStringLiteral("entrée sans nom : la liste montrera une ligne vide"));
            else if (const auto deja = vus.find(nom_entree); deja != vus.end())
                avertir("entree-en-double", nom, ligne_entree,
                        QStringLiteral("deux entrées s'appellent %1 (voir la ligne %2) : la liste montrera deux "
                                       "lignes identiques")
                            .arg(qui)
                            .arg(deja->second));
            else
                vus.emplace(nom_entree, ligne_entree);

            const std::array<QByteArrayView, 4> suite{a->auteur, a->code, a->chemin, a->descriptif};
            std::array<int, 4> ligne_de{};
            for (size_t k = 0; k < 4; ++k)
                ligne_de[k] = cat.ligne(suite[k]);
            // A record item that begins with "@" is the next entry: the record
            // lacks a line, and what follows shifts into it.
            bool avalee = false;
            for (size_t k = 0; k < 4 && !avalee; ++k) {
                if (!est_entree(suite[k]))
                    continue;
                avalee = true;
                erreur("fiche-incomplete", nom, ligne_entree,
                       QStringLiteral("la fiche de %1 n'a que %2 ligne%3 : son %4 est la ligne %5 (ligne %6), "
                                      "l'entrée suivante ; le panneau mélangera les deux fiches")
                           .arg(qui)
                           .arg(k)
                           .arg(k > 1 ? QStringLiteral("s") : QString())
                           .arg(QLatin1String(noms_articles[k]),
                                guillemets(decoder_qt(suite[k])))
                           .arg(ligne_de[k]));
            }
            if (avalee)
                continue;

            // A comma outside quotes ends an item where its line goes on.
            if (virgules(nom, cat, i))
                continue;

            const FicheAffichee fiche = composer_fiche(*a, plateforme_.dossier_programme());
            code(nom, ligne_de[1], decoder_qt(a->code), fiche);
            cible(nom, ligne_de[2], fiche);
            if (fiche.descriptif.find('$') != std::string::npos)
                avertir("descriptif-dollar", nom, ligne_de[3],
                        QStringLiteral("« $ » dans le descriptif : le panneau l'affichera tel quel, sans passer "
                                       "à la ligne"));

            // What the window shows of it.
            const int lignes_labels[] = {ligne_entree, ligne_de[0], ligne_de[3], ligne_de[1], ligne_de[1]};
            for (const Debordement& d : sondes_.fiche(static_cast<int>(i)))
                avertir("texte-deborde", nom, ligne_label(d.etiquette, lignes_labels), message_debordement(d, nom_entree));
            switch (sondes_.coupee_dans_liste(static_cast<int>(i))) {
            case CoupureListe::Jamais: break;
            case CoupureListe::Toujours:
                avertir("nom-coupe-liste", nom, ligne_entree,
                        QStringLiteral("le nom %1 est trop long pour la liste : elle le montrera coupé à son bord")
                            .arg(qui));
                break;
            case CoupureListe::Choisie:
                avertir("nom-coupe-liste-choisie", nom, ligne_entree,
                        QStringLiteral("le nom %1 tient tout juste dans la liste : elle le montrera coupé à son bord "
                                       "quand l'entrée est choisie")
                            .arg(qui));
                break;
            }
        }
    }

    // A quoted item that holds a line starting with "@": its closing quote
    // is missing, and the item runs on to the next quote, taking the
    // entries in between with it.
    void guillemets_ouverts(const QString& nom, const CatalogueLu& cat)
    {
        avalants_.clear();
        static const QRegularExpression entree_avalee(QStringLiteral("[\r\n][ \t]*@"));
        const auto& articles = cat.articles();
        for (size_t n = 0; n < articles.size(); ++n) {
            if (!cat.entre_guillemets(n))
                continue;
            const QString texte = decoder_qt(articles[n]);
            const QRegularExpressionMatch m = entree_avalee.match(texte);
            if (!m.hasMatch())
                continue;
            avalants_.insert(n);
            const int debut = cat.ligne(articles[n]);
            const QString avalee = texte.mid(m.capturedEnd() - 1).section(QRegularExpression(QStringLiteral("[\r\n]")), 0, 0);
            const qsizetype fin_article = articles[n].data() + articles[n].size() - cat.contenu().constData();
            const bool jusqu_a_la_fin = fin_article >= cat.contenu().size();
            erreur("guillemets-non-fermes", nom, debut,
                   QStringLiteral("les guillemets ouverts ligne %1 ne se ferment %2 : les lignes qui suivent, dont "
                                  "l'entrée %3, sont lues comme un seul texte et disparaissent de la liste ; fermez "
                                  "les guillemets à la fin de la ligne %1")
                       .arg(debut)
                       .arg(jusqu_a_la_fin ? QStringLiteral("jamais")
                                           : QStringLiteral("qu'à la ligne %1").arg(cat.ligne_fin(articles[n])),
                            guillemets(court(avalee.trimmed()))));
        }
    }

    // The items of record `i` that a comma outside quotes ends where their
    // line goes on. Items may share a line ("author, code"): a comma is a
    // mistake only when the entry is then followed by more than its four
    // items. True when the record is shifted: what the panel shows is then no
    // longer what was written, and findings on its code and target would only
    // be consequences of it.
    bool virgules(const QString& nom, const CatalogueLu& cat, size_t i)
    {
        static const char* const quoi[] = {"le nom", "l'auteur", "le code", "le chemin", "le descriptif"};
        const auto& articles = cat.articles();
        const QByteArrayView contenu = cat.contenu();
        const size_t j = cat.article_de_entree(i);
        // The items up to the next entry, blank lines at the end put aside.
        size_t fin_fiche = i + 1 < cat.entrees().size() ? cat.article_de_entree(i + 1) : articles.size();
        while (fin_fiche > j + 1 && articles[fin_fiche - 1].trimmed().isEmpty())
            --fin_fiche;
        if (fin_fiche - j - 1 <= 4)
            return false;
        // Notes may follow a record, and items may share a line ("author,
        // code"): a shift is told by the record it leaves, whose code has no
        // known status or whose path no drive.
        static const QRegularExpression chemin_lecteur(QStringLiteral("^[A-Za-z]:[\\\\/]"));
        const auto texte_de = [&](size_t n) { return decoder_qt(articles[n]).trimmed(); };
        const bool lue_de_travers = !decouper_code(ss(texte_de(j + 2))).statut_connu
                                    || !chemin_lecteur.match(texte_de(j + 3)).hasMatch();
        // A blank line where an item was due: the items after it shift by one.
        for (size_t k = 1; k < 5; ++k) {
            const size_t n = j + k;
            if (!articles[n].trimmed().isEmpty() || cat.entre_guillemets(n) || cat.suivi_sur_sa_ligne(n - 1))
                continue;
            if (k < 4 && !lue_de_travers)
                continue;
            const int ligne = cat.ligne(articles[n]);
            const QString suivant = decoder_qt(articles[n + 1]).trimmed();
            ajouter("ligne-vide-dans-fiche", nom, ligne, k < 4 ? Gravite::Erreur : Gravite::Avertissement,
                   k < 4 ? QStringLiteral("ligne vide au milieu de la fiche, là où l'on attend %1 : l'interface la lit "
                                          "comme %1 et décale la suite (%2 lu comme %3, fiche fausse) ; supprimez la "
                                          "ligne %4")
                               .arg(QString::fromUtf8(quoi[k]), guillemets(court(suivant)), QString::fromUtf8(quoi[k + 1]))
                               .arg(ligne)
                         : QStringLiteral("ligne vide à la place du descriptif : le panneau n'en montrera aucun, et "
                                          "%1 qui suit est perdu ; supprimez la ligne %2")
                               .arg(guillemets(court(suivant)))
                               .arg(ligne));
            return k < 4;
        }
        for (size_t k = 0; k < 5; ++k) {
            const size_t n = j + k;
            if (!cat.suivi_sur_sa_ligne(n))
                continue;
            const QByteArrayView article = k == 0 ? articles[n].sliced(1) : articles[n];
            const int ligne = cat.ligne_fin(articles[n]);
            const QString lu = decoder_qt(article).trimmed();
            const QString suivant = decoder_qt(articles[n + 1]).trimmed();
            // What follows the item on its line, and the item as written to the line's end.
            const qsizetype debut = articles[n].data() - contenu.data();
            qsizetype fin = debut;
            while (fin < contenu.size() && contenu[fin] != '\r' && contenu[fin] != '\n')
                ++fin;
            const QString ecrit = depuis_cp1252_qt(contenu.sliced(debut, fin - debut)).trimmed();
            const qsizetype apres = position_fin(contenu, articles[n]);
            QString reste = depuis_cp1252_qt(contenu.sliced(apres, std::max<qsizetype>(fin - apres, 0))).trimmed();
            if (reste.startsWith(QLatin1Char('"')))
                reste = reste.mid(1).trimmed();
            if (reste.startsWith(QLatin1Char(',')))
                reste = reste.mid(1).trimmed();
            const QString quoi_ = QString::fromUtf8(quoi[k]);
            // An open quote that swallowed lines is said once, on its own.
            if (avalants_.count(n))
                return k < 4;
            if (cat.entre_guillemets(n)) {
                if (k == 4)
                    avertir("texte-apres-descriptif", nom, ligne,
                            QStringLiteral("la ligne continue après le descriptif entre guillemets (%1) : ce texte "
                                           "ne sera affiché nulle part ; mettez-le dans les guillemets ou supprimez-le")
                                .arg(guillemets(court(reste))));
                else
                    erreur("texte-apres-guillemets", nom, ligne,
                           QStringLiteral("la ligne continue après %1 entre guillemets (%2) : l'interface lit %3 "
                                          "comme %4 et décale toute la fiche (statut, prix, cible et descriptif "
                                          "faux) ; supprimez ce qui suit le guillemet fermant")
                               .arg(quoi_, guillemets(court(reste)), guillemets(suivant),
                                    QString::fromUtf8(quoi[k + 1])));
                return k < 4;
            }
            const QString entre = QStringLiteral("\"%1\"").arg(court(ecrit));
            if (k < 4 && !lue_de_travers)
                continue;
            if (k < 4)
                erreur("virgule-sans-guillemets", nom, ligne,
                       QStringLiteral("%1 %2 contient une virgule sans guillemets : l'interface le coupe à %3 et "
                                      "lit %4 comme %5, ce qui décale toute la fiche (statut, prix, cible et "
                                      "descriptif faux) ; écrivez-le entre guillemets : %6")
                           .arg(quoi_, guillemets(k == 0 ? ecrit.mid(1) : ecrit), guillemets(lu), guillemets(suivant),
                                QString::fromUtf8(quoi[k + 1]), entre));
            else
                erreur("descriptif-coupe-virgule", nom, ligne,
                       QStringLiteral("le descriptif contient une virgule sans guillemets : le panneau n'en montrera "
                                      "que %1 et perdra %2 ; écrivez-le entre guillemets : %3")
                           .arg(guillemets(lu), guillemets(court(reste)), entre));
            return k < 4;
        }
        // Lines after the record that belong to none are the authors' notes,
        // which the interface skips; but when they read as a record (a code
        // two lines on, or a path three lines on), its "@" was forgotten and
        // the list loses it.
        const size_t premier = j + 5;
        if (fin_fiche - premier >= 5) {
            const auto article = texte_de;
            if (decouper_code(ss(article(premier + 2))).statut_connu || chemin_lecteur.match(article(premier + 3)).hasMatch()) {
                const int de = cat.ligne(articles[premier]);
                const int a = cat.ligne_fin(articles[premier + 4]);
                const QString texte = court(article(premier));
                erreur("fiche-sans-arobase", nom, de,
                       QStringLiteral("les lignes %1 à %2 (%3…) ont la forme d'une fiche mais pas de « @ » devant le "
                                      "nom : elles suivent la fiche de %4 sans en faire partie, et la liste n'en "
                                      "montrera rien ; écrivez « @%5 »")
                           .arg(de)
                           .arg(a)
                           .arg(guillemets(texte), guillemets(CatalogueLu::nom(cat.entrees()[i])), texte));
            }
        }
        return false;
    }

    // A text shortened for a message.
    static QString court(const QString& t) { return t.size() > 60 ? t.left(59) + QStringLiteral("…") : t; }

    static int ligne_label(Controle c, const int (&lignes)[5])
    {
        switch (c) {
        case C::label_nomdusoft: return lignes[0];
        case C::label_auteur: return lignes[1];
        case C::label_descriptif: return lignes[2];
        default: return lignes[3];
        }
    }

    static QString message_debordement(const Debordement& d, const QString& nom)
    {
        QString quoi;
        switch (d.etiquette) {
        case C::label_nomdusoft: quoi = QStringLiteral("le nom %1 est coupé dans le titre du panneau").arg(guillemets(nom)); break;
        case C::label_auteur: quoi = QStringLiteral("l'auteur est coupé dans le panneau"); break;
        case C::label_descriptif: quoi = QStringLiteral("le descriptif déborde du panneau"); break;
        case C::label_statut: quoi = QStringLiteral("le statut est coupé dans le panneau"); break;
        case C::label_prix: quoi = QStringLiteral("le prix est coupé dans le panneau"); break;
        default: quoi = QStringLiteral("le texte déborde"); break;
        }
        QString detail;
        if (d.lignes > d.lignes_visibles)
            detail = QStringLiteral(" : %1 ligne%2 sur %3 visible%2").arg(d.lignes_visibles).arg(d.lignes_visibles > 1 ? QStringLiteral("s") : QString()).arg(d.lignes);
        if (d.coupe_cotes > 0)
            detail += (detail.isEmpty() ? QStringLiteral(" : ") : QStringLiteral(", "))
                      + QStringLiteral("la ligne %1 perd %2 pixel%3 au bord")
                            .arg(guillemets(d.ligne_rognee))
                            .arg(d.coupe_cotes)
                            .arg(d.coupe_cotes > 1 ? QStringLiteral("s") : QString());
        if (d.lignes > d.lignes_visibles)
            detail += d.visible.isEmpty()
                          ? QStringLiteral(" ; on n'en voit rien")
                          : QStringLiteral(" ; le texte visible s'arrête à %1").arg(guillemets(fin_de(d.visible)));
        return quoi + detail;
    }

    static QString fin_de(const QString& texte)
    {
        const QString t = texte.simplified();
        return t.size() > 40 ? QStringLiteral("…") + t.right(39) : t;
    }

    void code(const QString& nom, int ligne, const QString& code, const FicheAffichee& fiche)
    {
        const QChar bang = QLatin1Char('!');
        // The fields as the record display splits them, in the tool's strings.
        const ChampsCode noyau = decouper_code(ss(code));
        const auto lettre = [](char32_t c) { return c ? QChar(static_cast<char16_t>(c)) : QChar(); };
        const struct {
            QString statut;
            bool statut_connu;
            QString reste;
            bool separateur_prix;
            QString prix, action;
            QChar lettre_action, lettre_langue;
        } champs{qs(noyau.statut), noyau.statut_connu, qs(noyau.reste), noyau.separateur_prix, qs(noyau.prix),
                 qs(noyau.action), lettre(noyau.lettre_action), lettre(noyau.lettre_langue)};
        const auto statuts = table_statuts();
        if (code.trimmed().isEmpty()) {
            erreur("code-vide", nom, ligne,
                   QStringLiteral("code vide : le panneau n'affichera ni statut ni prix, le bouton montrera "
                                  "l'installation et le drapeau sera anglais ; écrivez un code comme %1 (statut, "
                                  "prix, action, langue)")
                       .arg(guillemets(QString::fromUtf8(exemple_code))));
            return;
        }
        if (!champs.statut_connu) {
            QStringList connus;
            for (const Statut& st : statuts)
                connus << QLatin1String(st.code);
            erreur("statut-inconnu", nom, ligne,
                   QStringLiteral("statut %1 inconnu dans le code %2 : le panneau n'affichera ni statut ni prix, "
                                  "le bouton montrera l'installation et le drapeau sera anglais ; le code commence "
                                  "par l'un des statuts %3, comme %4")
                       .arg(guillemets(champs.statut), guillemets(code), enumeration(connus),
                            guillemets(QString::fromUtf8(exemple_code))));
            return;
        }

        // The fields after the status, split as the record display splits them.
        const bool separe = champs.separateur_prix;
        const QString& action = champs.action;
        const QChar lettre_action = champs.lettre_action;
        if (!champs.prix.isEmpty())
            champ_prix(nom, ligne, champs.prix);
        if (!separe && !champs.reste.isEmpty())
            avertir("code-sans-action", nom, ligne,
                    QStringLiteral("le code %1 n'a ni action ni langue après le prix : l'interface lit le prix "
                                   "comme action et comme langue (%2)")
                        .arg(guillemets(code), effet_action_langue(fiche)));

        if (separe && !lettre_action.isNull() && lettre_action != bang && lettre_action != QLatin1Char('I')) {
            const auto actions = table_codes_action();
            const bool connue = std::any_of(actions.begin(), actions.end(),
                                            [&](const CodeAction& a) { return a.lettre && lettre_action == QLatin1Char(a.lettre); });
            if (!connue)
                avertir("action-inconnue", nom, ligne,
                        QStringLiteral("action %1 inconnue dans le code %2 : le bouton montrera l'installation "
                                       "(actions : E lancer, T télécharger, O ouvrir, I installer)")
                            .arg(guillemets(QString(lettre_action)), guillemets(code)));
        }
        // The language letter follows the action letter and one separator.
        if (separe && action.size() >= 2 && lettre_action != bang && action[1] != bang)
            avertir("code-point-exclamation", nom, ligne,
                    QStringLiteral("il manque un « ! » après l'action %1 dans le code %2 : %3 est sauté et le "
                                   "drapeau sera %4")
                        .arg(guillemets(QString(lettre_action)), guillemets(code), guillemets(QString(action[1])),
                             drapeau(fiche)));
        const QChar lettre_langue = champs.lettre_langue;
        if (separe && !lettre_langue.isNull()) {
            const auto langues = table_langues();
            const bool connue = std::any_of(langues.begin(), langues.end(),
                                            [&](const Langue& l) { return l.lettre && lettre_langue == QLatin1Char(l.lettre); });
            if (!connue)
                avertir("langue-inconnue", nom, ligne,
                        QStringLiteral("langue %1 inconnue dans le code %2 : le drapeau sera anglais "
                                       "(langues : F français, E ou A anglais, Z sans drapeau)")
                            .arg(guillemets(QString(lettre_langue)), guillemets(code)));
        }
    }

    static QString drapeau(const FicheAffichee& f)
    {
        if (f.english_flag_picture)
            return QStringLiteral("français");
        if (f.french_flag_picture)
            return QStringLiteral("anglais");
        return QStringLiteral("absent");
    }

    static QString effet_action_langue(const FicheAffichee& f)
    {
        const Action* a = action_du_type(f.type_action);
        return QStringLiteral("bouton « %1 », drapeau %2")
            .arg(a ? QString::fromUtf8(a->verbe) : QString(), drapeau(f));
    }

    // How a price is written, with an example of each currency.
    static QString exemple_prix()
    {
        return QStringLiteral("écrivez la lettre de la monnaie puis un nombre entier, comme « F150 » (francs), "
                              "« E25 » (euros) ou « $20 » (dollars)");
    }

    void champ_prix(const QString& nom, int ligne, const QString& prix)
    {
        const auto genres = table_prix();
        const bool lettre_connue = std::any_of(genres.begin(), genres.end(),
                                               [&](const GenrePrix& g) { return prix[0] == QLatin1Char(g.lettre); });
        if (!lettre_connue) {
            erreur("prix-illisible", nom, ligne,
                   QStringLiteral("prix %1 illisible : le panneau affichera un prix vide ; %2")
                       .arg(guillemets(prix), exemple_prix()));
            return;
        }
        static const QRegularExpression entier(QStringLiteral("^[+-]?[0-9]+$"));
        const QString montant = prix.mid(1);
        if (!entier.match(montant).hasMatch()) {
            erreur("prix-non-entier", nom, ligne,
                   QStringLiteral("montant %1 du prix %2 : pas un nombre entier, le panneau affichera un prix vide ; %3")
                       .arg(guillemets(montant), guillemets(prix), exemple_prix()));
            return;
        }
        const QString legende = qs(legende_prix(ss(prix)));
        if (legende.isEmpty())
            erreur("prix-hors-limites", nom, ligne,
                   QStringLiteral("prix %1 hors limites (plus de 32767 euros) : le panneau affichera un prix vide")
                       .arg(guillemets(prix)));
        else if (montant.startsWith(QLatin1Char('-')))
            avertir("prix-negatif", nom, ligne,
                    QStringLiteral("prix négatif %1 : le panneau affichera %2").arg(guillemets(prix), guillemets(legende.trimmed())));
    }

    void cible(const QString& nom, int ligne, const FicheAffichee& fiche)
    {
        const QString brut = qs(fiche.chemin_brut);
        if (brut.trimmed().isEmpty()) {
            avertir("chemin-vide", nom, ligne, QStringLiteral("chemin vide : le bouton ouvrira la racine du CD"));
            return;
        }
        const Ouverture o = choisir_ouverture(fiche.chemin_lancement);
        if (o.genre == Ouverture::Rien) {
            QString pourquoi;
            if (est_url_qt(brut))
                pourquoi = QStringLiteral(" ; une adresse web ne peut pas servir de chemin dans un catalogue");
            else if (!QRegularExpression(QStringLiteral("^[A-Za-z]:[\\\\/]")).match(brut).hasMatch())
                pourquoi = QStringLiteral(" ; les deux premiers caractères sont ignorés : écrivez le chemin "
                                          "depuis la racine du CD, comme D:\\zelvo\\...");
            else if (const QString manque = premier_manquant(chemin_natif_qt(qs(fiche.chemin_lancement)), dossier_);
                     !manque.isEmpty())
                pourquoi = QStringLiteral(" (%1 n'existe pas, même sans tenir compte de la casse)").arg(guillemets(manque));
            erreur("cible-absente", nom, ligne,
                   QStringLiteral("la cible %1 n'existe pas sur le disque : le bouton n'ouvrira rien%2")
                       .arg(guillemets(brut), pourquoi));
            return;
        }
        const QFileInfo info(qs(o.cible));
        if (info.isFile() && !info.isExecutable() && est_programme(info))
            erreur("cible-non-executable", nom, ligne,
                   QStringLiteral("la cible %1 est un programme mais n'est pas exécutable sur le disque : le bureau "
                                  "l'ouvrira comme un document au lieu de le lancer (mode 755, avec Rock Ridge "
                                  "dans l'image ISO)")
                       .arg(guillemets(affiche(qs(o.cible)))));
    }

    // --- banners ----------------------------------------------------------

    void bannieres()
    {
        const QString dossier = qs(dossier_bannieres(plateforme_));
        const QString nom_dossier = affiche(dossier);
        Etat etat;
        VueMemoire vue;
        Regions regions;
        Contexte ctx{etat, vue, plateforme_, regions};
        lister_fichiers(ctx, motif_bannieres(plateforme_));
        tri_rapide(etat.liste_pub, 1, etat.nb_pub);
        QStringList montrees;
        for (int n = 1; n <= etat.nb_pub; ++n)
            montrees << qs(etat.liste_pub[static_cast<size_t>(n)]);

        lu_.bannieres = static_cast<int>(montrees.size());
        if (!QFileInfo(chemin_natif_qt(dossier)).isDir())
            avertir("bannieres-sans-dossier", nom_dossier, 0, QStringLiteral("pas de dossier des bannières : le bandeau restera vide"));
        else if (montrees.isEmpty())
            avertir("bannieres-aucune", nom_dossier, 0, QStringLiteral("aucune bannière : le bandeau restera vide"));

        QStringList toutes = qs(fichiers_du_motif(motif_bannieres(plateforme_)));
        std::sort(toutes.begin(), toutes.end());
        for (const QString& f : std::as_const(toutes))
            if (!montrees.contains(f))
                erreur("banniere-jamais-affichee", affiche(dossier + f), 0,
                       QStringLiteral("bannière jamais affichée : le bandeau n'en montre que %1, les premières dans "
                                      "l'ordre des noms (%2 fichiers dans le dossier)")
                           .arg(nb_max_pub)
                           .arg(toutes.size()));

        for (const QString& f : std::as_const(montrees))
            banniere(dossier + f);
        cles_bannieres(montrees);
    }

    void banniere(const QString& chemin)
    {
        const QString nom = affiche(chemin);
        const ImageBanniere image = sondes_.banniere(chemin);
        const QSize t = image.taille;
        if (!image.montree || image.images == 0) {
            if (image.trop_grande)
                erreur("banniere-trop-grande", nom, 0,
                       QStringLiteral("image de %1 x %2 pixels, au-delà de 2048 x 2048 : le bandeau la refuse et "
                                      "restera vide pendant son tour")
                           .arg(t.width())
                           .arg(t.height()));
            else
                erreur("banniere-illisible", nom, 0,
                       QStringLiteral("fichier illisible comme image : le bandeau restera vide pendant son tour"));
            return;
        }
        if (image.image_en_erreur >= 0)
            erreur("banniere-image-en-erreur", nom, 0,
                   QStringLiteral("l'image %1 de l'animation ne se décode pas : l'animation s'arrêtera là")
                       .arg(image.image_en_erreur + 1));
        else if (image.tronquee)
            erreur("banniere-tronquee", nom, 0,
                   QStringLiteral("fichier GIF tronqué (sa fin manque) : le bandeau n'en montrera que les %1 "
                                  "premières images, la dernière peut-être incomplète")
                       .arg(image.images));

        // The part of the image the strip shows: the view lies a little above
        // and left of the strip, which cuts it.
        const QRect& visible = image.visible;
        if (t.width() > visible.right() + 1 || t.height() > visible.bottom() + 1)
            avertir("banniere-coupee", nom, 0,
                    QStringLiteral("image de %1 x %2 pixels, plus grande que le bandeau : on n'en voit que les "
                                   "colonnes %3 à %4 et les lignes %5 à %6, le reste est coupé")
                        .arg(t.width())
                        .arg(t.height())
                        .arg(visible.left())
                        .arg(std::min(visible.right(), t.width() - 1))
                        .arg(visible.top())
                        .arg(std::min(visible.bottom(), t.height() - 1)));
        if (image.delai_min_ms >= 0) {
            const qint64 aire = qint64(t.width()) * t.height();
            const int delai = std::max(image.delai_min_ms, 1);
            if (image.delai_min_ms < delai_banniere_min_ms || aire * 1000 / delai > pixels_par_seconde_max)
                avertir("banniere-couteuse", nom, 0,
                        QStringLiteral("animation coûteuse : %1 images, jusqu'à %2 par seconde sur %3 x %4 pixels ; "
                                       "l'interface redessinera le bandeau sans cesse (visez 100 ms ou plus entre "
                                       "deux images)")
                            .arg(image.images)
                            .arg(1000 / delai)
                            .arg(t.width())
                            .arg(t.height()));
        }
    }

    void cles_bannieres(const QStringList& montrees)
    {
        if (ini_.isEmpty() || !est_fichier_qt(chemin_natif_qt(ini_)))
            return;
        const QString nom = affiche(ini_);
        const SectionProfil section = section_profil_qt(section_urls, ini_);
        if (section.ligne == 0) {
            if (!montrees.isEmpty()) {
                const auto [ligne_section, section_lue] = ou_manque(section_urls);
                avertir("bannieres-sans-adresses", nom, ligne_section,
                        QStringLiteral("aucune adresse de bannière%1 : un clic sur l'une des %2 bannières n'ouvrira rien")
                            .arg(section_lue)
                            .arg(montrees.size()));
            }
            return;
        }

        // Keys the interface never looks up.
        QHash<QString, int> premieres;
        for (const CleProfil& c : section.cles) {
            const QString cle = qs(c.cle).toLower();
            if (const auto deja = premieres.constFind(cle); deja != premieres.constEnd()) {
                avertir("cle-banniere-en-double", nom, c.ligne,
                        QStringLiteral("clé %1 en double : seule celle de la ligne %2 compte")
                            .arg(guillemets(qs(c.cle)))
                            .arg(*deja));
                continue;
            }
            premieres.insert(cle, c.ligne);
            bool ok = false;
            const int n = qs(c.cle).toInt(&ok);
            if (!ok || QString::number(n) != qs(c.cle) || n < 1 || n > montrees.size())
                avertir("cle-sans-banniere", nom, c.ligne,
                        QStringLiteral("clé %1 sans bannière : l'interface ne lit que les clés 1 à %2, une par "
                                       "bannière dans l'ordre des noms de fichiers")
                            .arg(guillemets(qs(c.cle)))
                            .arg(montrees.size()));
        }

        for (int n = 1; n <= montrees.size(); ++n) {
            const QString cle = QString::number(n);
            const QString fichier = guillemets(montrees[n - 1]);
            const auto ligne = ligne_profil_qt(section_urls, cle, ini_);
            if (!ligne) {
                avertir("banniere-sans-cle", nom, section.ligne,
                        QStringLiteral("la bannière %1 (%2) n'a pas de clé « %1= » dans [URL des bannières] : un "
                                       "clic dessus n'ouvrira rien")
                            .arg(n)
                            .arg(fichier));
                continue;
            }
            const QString entiere = lire_profil_qt(section_urls, cle, QString(), ini_, 0);
            const QString valeur = lire_profil_qt(section_urls, cle, QString(), ini_);
            if (entiere.size() > valeur.size())
                erreur("adresse-banniere-coupee", nom, *ligne,
                       QStringLiteral("adresse de la bannière %1 (%2) : %3")
                           .arg(n)
                           .arg(fichier, coupe_49(entiere, valeur, QStringLiteral("un clic ouvrira"))));
            lien_banniere(nom, *ligne, n, fichier, valeur);
        }
    }

    void lien_banniere(const QString& nom, int ligne, int n, const QString& fichier, const QString& valeur)
    {
        const QString qui = QStringLiteral("bannière %1 (%2)").arg(n).arg(fichier);
        if (valeur.trimmed().isEmpty()) {
            erreur("adresse-banniere-vide", nom, ligne, QStringLiteral("%1 : adresse vide, un clic n'ouvrira rien").arg(qui));
            return;
        }
        const QString prefixe = QStringLiteral("root");
        const QString cible = qs(cible_banniere(ss(valeur), plateforme_.racine_lecteur()));
        if (cible != valeur) {
            // A path below the CD's root.
            const QString separateur = valeur.mid(prefixe.size(), 1);
            if (separateur != QStringLiteral("\\") && separateur != QStringLiteral("/"))
                avertir("adresse-banniere-separateur", nom, ligne,
                        QStringLiteral("%1 : le caractère %2 après « root » est supprimé par l'interface ; "
                                       "écrivez root\\chemin")
                            .arg(qui, guillemets(separateur)));
            if (choisir_ouverture(ss(cible)).genre == Ouverture::Rien) {
                const QString manque = premier_manquant(chemin_natif_qt(cible), dossier_);
                erreur("adresse-banniere-absente", nom, ligne,
                       QStringLiteral("%1 : la cible %2 n'existe pas sur le CD%3 : un clic n'ouvrira rien")
                           .arg(qui, guillemets(valeur),
                                manque.isEmpty() ? QString()
                                                 : QStringLiteral(" (%1 manque, même sans tenir compte de la casse)")
                                                       .arg(guillemets(manque))));
            }
            return;
        }
        if (valeur.startsWith(prefixe, Qt::CaseInsensitive)) {
            erreur("adresse-banniere-root-majuscule", nom, ligne,
                   QStringLiteral("%1 : %2 ne commence pas par « root » en minuscules et n'est pas pris pour la "
                                  "racine du CD : un clic n'ouvrira rien")
                       .arg(qui, guillemets(valeur)));
            return;
        }
        if (est_url_qt(valeur) || valeur.startsWith(QStringLiteral("www."), Qt::CaseInsensitive))
            return;
        if (QDir::isAbsolutePath(valeur) && choisir_ouverture(ss(valeur)).genre != Ouverture::Rien) {
            avertir("adresse-banniere-hors-cd", nom, ligne,
                    QStringLiteral("%1 : %2 est un chemin de cette machine, hors du CD ; écrivez root\\... pour un "
                                   "fichier du CD")
                        .arg(qui, guillemets(valeur)));
            return;
        }
        erreur("adresse-banniere-invalide", nom, ligne,
               QStringLiteral("%1 : %2 n'est ni une adresse web ni un chemin du CD (root\\...) : un clic n'ouvrira rien")
                   .arg(qui, guillemets(valeur)));
    }

    // --- sounds -----------------------------------------------------------

    // What a sound file holds, as the makers name it.
    static QString decrire(const Onde& o)
    {
        if (!o.riff)
            return QStringLiteral("ce n'est pas un fichier WAV");
        switch (o.format) {
        case 0: return QStringLiteral("fichier WAV");
        case 1: return QStringLiteral("WAV PCM %1 bits").arg(o.bits);
        case 2: return QStringLiteral("WAV compressé en ADPCM");
        case 3: return QStringLiteral("WAV en virgule flottante");
        case 6: return QStringLiteral("WAV compressé en A-law");
        case 7: return QStringLiteral("WAV compressé en µ-law");
        case 0x55: return QStringLiteral("MP3 dans un WAV");
        case 0xFFFE: return QStringLiteral("WAV « extensible »");
        default: return QStringLiteral("WAV de format %1").arg(o.format);
        }
    }

    // A chunk's id as read, which in a damaged file may be any four bytes.
    static QString nom_bloc(const std::string& id)
    {
        QString n;
        for (const char c : id)
            n += c >= 0x20 && c < 0x7F ? QChar(QLatin1Char(c)) : QChar(u'?');
        return n;
    }

    static QString octets(std::int64_t n) { return QStringLiteral("%1 octet%2").arg(n).arg(n > 1 ? QStringLiteral("s") : QString()); }

    // Why the interface keeps a sound file from its player, and how to mend
    // it; empty when it gives the file to the player.
    static std::pair<QString, QString> refus(const Onde& o)
    {
        const QString pcm = QStringLiteral("enregistrez-le en WAV PCM 8 ou 16 bits");
        switch (o.defaut) {
        case DefautOnde::aucun:
        case DefautOnde::pas_riff: break;
        case DefautOnde::illisible: return {QStringLiteral("fichier illisible"), QStringLiteral("vérifiez qu'il peut être lu")};
        case DefautOnde::trop_grande: {
            QString quoi = o.riff ? decrire(o) : QStringLiteral("fichier");
            if (o.riff && o.canaux > 0 && o.frequence > 0)
                quoi += QStringLiteral(" %1 à %2 Hz").arg(o.canaux == 1 ? QStringLiteral("mono")
                                                          : o.canaux == 2 ? QStringLiteral("stéréo")
                                                                          : QStringLiteral("%1 canaux").arg(o.canaux))
                            .arg(o.frequence);
            const QLocale fr(QLocale::French);
            return {QStringLiteral("%1 de %2 Mo, au-delà des %3 Mo que l'interface accepte")
                        .arg(quoi, fr.toString(double(o.taille) / (1024 * 1024), 'f', 1))
                        .arg(taille_onde_max / (1024 * 1024)),
                    o.canaux > 1 ? QStringLiteral("raccourcissez-le, ou enregistrez-le en mono ou à une fréquence plus basse")
                                 : QStringLiteral("raccourcissez-le, ou enregistrez-le à une fréquence plus basse")};
        }
        case DefautOnde::coupee:
            return {QStringLiteral("%1 coupé : son bloc %2 annonce %3 de plus que le fichier n'en contient, que le "
                                   "lecteur attendrait sans fin")
                        .arg(decrire(o), guillemets(nom_bloc(o.bloc_coupe)), octets(o.octets_manquants)),
                    QStringLiteral("enregistrez-le à nouveau, en entier")};
        case DefautOnde::format_absent:
            return {QStringLiteral("fichier WAV sans bloc de format complet avant ses données"), pcm};
        case DefautOnde::debit_nul:
            return {QStringLiteral("%1 dont le format annonce un débit nul").arg(decrire(o)), pcm};
        case DefautOnde::donnees_absentes:
            return {QStringLiteral("%1 sans données dans ses %2 premiers Ko").arg(decrire(o)).arg(entete_onde_max / 1024), pcm};
        }
        return {};
    }

    void sons_()
    {
        for (const Son& s : sons) {
            // The path the interface plays, taken from its own sound procedure.
            PlateformeEnregistreuse enregistreuse;
            enregistreuse.programme = plateforme_.dossier_programme();
            Etat etat;
            VueMemoire vue;
            Regions regions;
            Contexte ctx{etat, vue, enregistreuse, regions};
            s.jouer(ctx);
            const QString ligne = qs(enregistreuse.lignes("son")).value(0);
            const QString chemin = ligne.mid(ligne.indexOf(QLatin1Char(' ')) + 1);
            const QString nom = affiche(chemin);
            const QString natif = chemin_natif_qt(chemin);
            const QString quand = QString::fromUtf8(s.quand);
            if (!est_fichier_qt(natif)) {
                erreur("son-absent", nom, 0,
                       QStringLiteral("son absent : silence %1 ; placez-y un fichier WAV PCM 8 ou 16 bits").arg(quand));
                continue;
            }
            ++lu_.sons;
            // The header as the interface reads it before it gives the file to
            // its player; the player itself is asked only of a file it would get.
            const Onde o = examiner_onde(ss(natif));
            if (const auto [pourquoi, remede] = refus(o); !pourquoi.isEmpty()) {
                erreur("son-injouable", nom, 0,
                       QStringLiteral("%1 : l'interface ne le donne pas au lecteur de sons, silence %2 ; %3")
                           .arg(pourquoi, quand, remede));
                continue;
            }
            if (!o.jouable() || !sondes_.son_jouable(natif)) {
                erreur("son-injouable", nom, 0,
                       QStringLiteral("%1, que le lecteur de sons ne joue pas : silence %2 ; enregistrez-le en WAV "
                                      "PCM 8 ou 16 bits")
                           .arg(decrire(o), quand));
                continue;
            }
            const double duree = double(o.donnees) / o.octets_par_seconde;
            if (duree > s.secondes_max)
                avertir("son-trop-long", nom, 0,
                        QStringLiteral("son de %1, joué %2 : %3 avant la fin (au plus %4)")
                            .arg(secondes(duree), quand, QString::fromUtf8(s.coupe), secondes(s.secondes_max)));
        }
    }

    // --- the explorer's installer ----------------------------------------

    void explorateur()
    {
        const QString chemin = media(qs(arbre_media::installateur_explorateur));
        const QFileInfo info(chemin_natif_qt(chemin));
        if (!info.isFile())
            avertir("explorateur-absent", affiche(chemin), 0,
                    QStringLiteral("installateur de l'explorateur absent : le bouton explorateur proposera une "
                                   "installation qui n'ouvrira rien"));
        else if (!info.isExecutable())
            erreur("explorateur-non-executable", affiche(chemin), 0,
                   QStringLiteral("installateur de l'explorateur non exécutable : le bureau l'ouvrira comme un "
                                  "document au lieu de le lancer"));
    }

    // --- names ------------------------------------------------------------

    void noms()
    {
        QDirIterator it(dossier_, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        QHash<QString, QStringList> par_dossier; // folder -> names
        while (it.hasNext()) {
            it.next();
            const QFileInfo info = it.fileInfo();
            par_dossier[info.path()] << info.fileName();
            nom_joliet(info);
        }
        QStringList dossiers = par_dossier.keys();
        std::sort(dossiers.begin(), dossiers.end());
        for (const QString& d : std::as_const(dossiers)) {
            QHash<QString, QStringList> par_casse;
            for (const QString& n : std::as_const(par_dossier[d]))
                par_casse[n.toCaseFolded()] << n;
            for (auto g = par_casse.begin(); g != par_casse.end(); ++g) {
                QStringList meme = g.value();
                if (meme.size() < 2)
                    continue;
                std::sort(meme.begin(), meme.end());
                // The case-blind lookup takes the first in code-unit order.
                for (qsizetype k = 1; k < meme.size(); ++k)
                    avertir("noms-casse", QDir(dossier_).relativeFilePath(d + QLatin1Char('/') + meme[k]), 0,
                            QStringLiteral("%1 et %2 ne diffèrent que par la casse : l'interface cherche sans tenir "
                                           "compte de la casse, et un chemin écrit dans une troisième casse mènera à %1")
                                .arg(guillemets(meme[0]), guillemets(meme[k])));
            }
        }
    }

    void nom_joliet(const QFileInfo& info)
    {
        const QString n = info.fileName();
        const QString rel = QDir(dossier_).relativeFilePath(info.filePath());
        if (n.size() > joliet_longueur_max)
            avertir("nom-joliet-long", rel, 0,
                    QStringLiteral("nom de %1 caractères : une image ISO 9660 avec Joliet le raccourcira à %2 "
                                   "et les chemins qui le nomment ne mèneront plus nulle part")
                        .arg(n.size())
                        .arg(joliet_longueur_max));
        QStringList interdits;
        for (const QChar c : n)
            if (joliet_interdits.contains(c) && !interdits.contains(guillemets(QString(c))))
                interdits << guillemets(QString(c));
        if (!interdits.isEmpty())
            avertir("nom-joliet-caractere", rel, 0,
                    QStringLiteral("le nom contient %1, qu'une image Joliet remplace par « _ » : les chemins qui "
                                   "le nomment ne mèneront plus nulle part")
                        .arg(enumeration(interdits)));
    }

    QString dossier_;
    PlateformeMuette plateforme_;
    Sondes& sondes_;
    const Etape& etape_;
    Lu lu_;
    std::set<size_t> avalants_; // quoted items of the catalogue that run over entries
    QString ini_;
    std::vector<std::pair<QString, int>> entetes_; // of interface.ini: name, line
    std::vector<Constat> constats_;
};

} // namespace

std::vector<Constat> verifier(const QString& dossier, Sondes& sondes, Lu* lu, const Etape& etape)
{
    Verification v(dossier, sondes, etape);
    std::vector<Constat> constats = v.executer();
    if (lu)
        *lu = v.lu();
    return constats;
}

} // namespace dalmor::atelier
