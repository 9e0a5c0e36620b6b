/*
 * Runs every check of a media tree in a fixed order through one Verification, whose jobs append
 * findings to constats_ through ajouter and its two severity wrappers. verifier is the entry
 * point: it builds the Verification, sets the two-interface flag, runs the checks and hands back
 * what was read.
 */
#include "atelier/verifier.h"

#include "atelier/textes_verification.h"
#include "atelier/verification.h"

#include "platform/passerelle_qt.h"
#include "state/medias.h"

#include <QDir>
#include <QFileInfo>

namespace dalmor::atelier {

namespace verification {

Verification::Verification(const QString& dossier, Sondes& sondes, const Etape& etape)
    : dossier_(QDir::cleanPath(QFileInfo(dossier).absoluteFilePath()))
    , plateforme_(dossier_)
    , sondes_(sondes)
    , etape_(etape)
{
}

std::vector<Constat> Verification::executer()
{
    // Without zelvo/ no job runs, and this single error is returned alone and unsorted.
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
    systemes();
    noms();
    // Each job appends in its own order; sorting here puts the findings in file and line order.
    trier(constats_);
    return constats_;
}

void Verification::ajouter(const char* code, const QString& chemin, int ligne, Gravite g, const QString& message)
{
    constats_.push_back({chemin, ligne, g, message, QLatin1String(code)});
}
void Verification::erreur(const char* code, const QString& chemin, int ligne, const QString& m)
{
    ajouter(code, chemin, ligne, Gravite::Erreur, m);
}
void Verification::avertir(const char* code, const QString& chemin, int ligne, const QString& m)
{
    ajouter(code, chemin, ligne, Gravite::Avertissement, m);
}

QString Verification::media(const QString& relatif) const { return qs(chemin_media(plateforme_, ss(relatif))); }

QString Verification::affiche(const QString& chemin) const
{
    const QString natif = QDir::cleanPath(chemin_natif_qt(chemin));
    const QString rel = QDir(dossier_).relativeFilePath(natif);
    return rel;
}

} // namespace verification

std::vector<Constat> verifier(const QString& dossier, Sondes& sondes, Lu* lu, const Etape& etape, bool deux_interfaces)
{
    verification::Verification v(dossier, sondes, etape);
    // The flag is set before executer so that the jobs can read it during the run.
    if (deux_interfaces)
        v.supposer_deux_interfaces();
    std::vector<Constat> constats = v.executer();
    if (lu)
        *lu = v.lu();
    return constats;
}

} // namespace dalmor::atelier
