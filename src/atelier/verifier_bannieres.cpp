// The checker's job on the banners: which the strip shows, how each plays,
// and what a click on each opens.

#include "atelier/verification.h"
#include "atelier/textes_verification.h"

#include "banners/banniere.h"
#include "formats/arbre_media.h"
#include "formats/bannieres.h"
#include "formats/profil.h"
#include "platform/ouverture.h"
#include "platform/passerelle_qt.h"
#include "state/vue_memoire.h"

#include <QDir>
#include <QSize>
#include <QFileInfo>
#include <QHash>

#include <algorithm>

namespace dalmor::atelier::verification {

namespace {

// Section name used for every profile lookup in cles_bannieres: the section check, each key line
// and both value reads.
const QString section_urls = qs(arbre_media::section_urls);

// A banner animating faster than this (or with more pixels a second) costs
// processor time for a change nobody sees.
constexpr int delai_banniere_min_ms = 50;
// Pixel rate is area × 1000 / delay. A 466 x 52 strip at 100 ms gives 24232 × 1000 / 100 = 242320,
// which passes. A 1000 x 200 image at 100 ms gives 2,000,000, which warns even though its delay is
// above the 50 ms floor.
constexpr qint64 pixels_par_seconde_max = 1'000'000;

} // namespace

// Lists the banner folder with a fresh state, view and regions context, and keeps only what the
// listing kept. Any other file matching the pattern is then reported as never shown. The checks on
// each image and on the click keys run only on the kept list, in its sorted order.
void Verification::bannieres()
{
    const QString dossier = qs(dossier_bannieres(plateforme_));
    const QString nom_dossier = affiche(dossier);
    Etat etat;
    VueMemoire vue;
    Regions regions;
    Contexte ctx{etat, vue, plateforme_, regions};
    lister_fichiers(ctx, motif_bannieres(plateforme_));
    // liste_pub is 1-based, so the sort and the copy below both run over indices 1 to nb_pub;
    // index 0 is not read.
    tri_rapide(etat.liste_pub, 1, etat.nb_pub);
    QStringList montrees;
    for (int n = 1; n <= etat.nb_pub; ++n)
        montrees << qs(etat.liste_pub[static_cast<size_t>(n)]);

    // The count records the banners kept by the listing, not every file in the folder.
    lu_.bannieres = static_cast<int>(montrees.size());
    // A missing folder and an existing but empty listing get separate warnings. At most one of
    // them is raised.
    if (!QFileInfo(chemin_natif_qt(dossier)).isDir())
        avertir("bannieres-sans-dossier", nom_dossier, 0, QStringLiteral("pas de dossier des bannières : le bandeau restera vide"));
    else if (montrees.isEmpty())
        avertir("bannieres-aucune", nom_dossier, 0, QStringLiteral("aucune bannière : le bandeau restera vide"));

    // Every file matching the pattern, sorted so the "never shown" errors come out in name order.
    // A file absent from montrees is one the listing dropped. The message gives nb_max_pub and the
    // folder's total.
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
    // Takes the shown list so that key n can be matched with montrees[n - 1].
    cles_bannieres(montrees);
}

// The size the partners are asked for: the strip shows it whole.
constexpr QSize taille_a_livrer(466, 52);

// Checks run in order: unreadable or oversized image (stops here), then a frame decode error or a
// truncated GIF, then cropping by the visible area, then animation cost. All of them read the
// single probe result from sondes_.banniere.
void Verification::banniere(const QString& chemin)
{
    const QString nom = affiche(chemin);
    const ImageBanniere image = sondes_.banniere(chemin);
    const QSize t = image.taille;
    // With no frame shown nothing else about the image can be judged. trop_grande only picks which
    // message is given.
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
    // image_en_erreur is negative when every frame decoded, and its message is 1-based: index 0
    // reads "l'image 1". A decode error hides the truncation message for the same file.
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
    // Only the right and bottom edges are compared, through right() + 1 and bottom() + 1. If
    // visible spans columns 0 to 465, a 466-wide image passes and a 467-wide one warns. The last
    // column named is capped at the image's own width - 1.
    if (t.width() > visible.right() + 1 || t.height() > visible.bottom() + 1)
        avertir("banniere-coupee", nom, 0,
                QStringLiteral("image de %1 x %2 pixels, plus grande que le bandeau : on n'en voit que les "
                               "colonnes %3 à %4 et les lignes %5 à %6, le reste est coupé ; livrez les "
                               "bannières en %7 x %8 pixels")
                    .arg(t.width())
                    .arg(t.height())
                    .arg(visible.left())
                    .arg(std::min(visible.right(), t.width() - 1))
                    .arg(visible.top())
                    .arg(std::min(visible.bottom(), t.height() - 1))
                    .arg(taille_a_livrer.width())
                    .arg(taille_a_livrer.height()));
    // A negative delay leaves the cost check out entirely.
    if (image.delai_min_ms >= 0) {
        const qint64 aire = qint64(t.width()) * t.height();
        // Clamped to 1 so that a 0 ms delay cannot divide by zero. The "< 50" test still uses the
        // raw value.
        const int delai = std::max(image.delai_min_ms, 1);
        // Either condition is enough: a delay under 50 ms, or more than 1,000,000 pixels a second.
        // The frames-per-second figure in the message is 1000 / delai, so 40 ms gives 25.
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

// Stays silent when there is no profile or it is not a file. A missing section is reported only if
// some banner is shown. Otherwise the keys are checked both ways: each key against the banners,
// then each banner against the keys.
void Verification::cles_bannieres(const QStringList& montrees)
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
    // premieres maps each lowercased key to its first line, so "1" and a later "1" clash. Only the
    // first occurrence is checked further; later ones just get the duplicate warning.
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
        // Only canonical decimal numbers from 1 to the shown count pass. "01" parses as 1 but
        // fails the round trip through QString::number. With 4 banners, "0" and "5" are both out
        // of range.
        if (!ok || QString::number(n) != qs(c.cle) || n < 1 || n > montrees.size())
            avertir("cle-sans-banniere", nom, c.ligne,
                    QStringLiteral("clé %1 sans bannière : l'interface ne lit que les clés 1 à %2, une par "
                                   "bannière dans l'ordre des noms de fichiers")
                        .arg(guillemets(qs(c.cle)))
                        .arg(montrees.size()));
    }

    // Key n belongs to the n-th shown name. A missing key is reported at the section header, since
    // it has no line of its own.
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
        // Reads the value twice, once with the extra 0 argument and once by default. A longer
        // first read means the default read lost characters, and coupe_49 describes what a click
        // would then open.
        const QString entiere = lire_profil_qt(section_urls, cle, QString(), ini_, 0);
        const QString valeur = lire_profil_qt(section_urls, cle, QString(), ini_);
        if (entiere.size() > valeur.size())
            erreur("adresse-banniere-coupee", nom, *ligne,
                   QStringLiteral("adresse de la bannière %1 (%2) : %3")
                       .arg(n)
                       .arg(fichier, coupe_49(entiere, valeur, QStringLiteral("un clic ouvrira"))));
        // Checked on the default read, the one that may be cut, even after a cut was reported.
        lien_banniere(nom, *ligne, n, fichier, valeur);
    }
}

// Tests run in this order: empty value, a path rewritten as CD-relative, a "root" prefix in the
// wrong case, a web address, an absolute local path, and anything else as invalid. The first case
// that applies returns.
void Verification::lien_banniere(const QString& nom, int ligne, int n, const QString& fichier, const QString& valeur)
{
    const QString qui = QStringLiteral("bannière %1 (%2)").arg(n).arg(fichier);
    if (valeur.trimmed().isEmpty()) {
        erreur("adresse-banniere-vide", nom, ligne, QStringLiteral("%1 : adresse vide, un clic n'ouvrira rien").arg(qui));
        return;
    }
    const QString prefixe = QStringLiteral("root");
    const QString cible = qs(cible_banniere(ss(valeur), plateforme_.racine_lecteur()));
    // A changed result means cible_banniere read the value as CD-relative, with the drive root
    // from plateforme_.
    if (cible != valeur) {
        // A path below the CD's root.
        const QString separateur = valeur.mid(prefixe.size(), 1);
        if (separateur != QStringLiteral("\\") && separateur != QStringLiteral("/"))
            avertir("adresse-banniere-separateur", nom, ligne,
                    QStringLiteral("%1 : le caractère %2 après « root » est supprimé par l'interface ; "
                                   "écrivez root\\chemin")
                        .arg(qui, guillemets(separateur)));
        // premier_manquant names the first path part that is missing under dossier_, if any, to
        // add to the error.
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
    // Reached only when the value was not rewritten, so a case-insensitive match here is something
    // like "ROOT\doc" that the lowercase rule did not take.
    if (valeur.startsWith(prefixe, Qt::CaseInsensitive)) {
        erreur("adresse-banniere-root-majuscule", nom, ligne,
               QStringLiteral("%1 : %2 ne commence pas par « root » en minuscules et n'est pas pris pour la "
                              "racine du CD : un clic n'ouvrira rien")
                   .arg(qui, guillemets(valeur)));
        return;
    }
    if (est_url_qt(valeur) || valeur.startsWith(QStringLiteral("www."), Qt::CaseInsensitive))
        return;
    // Only a warning: the path opens on this machine but points outside the CD.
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

} // namespace dalmor::atelier::verification
