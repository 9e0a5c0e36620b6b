// The checker's job on the systems each target opens on: the Linux interface
// runs a Windows program's Linux neighbour when the folder holds one, the
// Windows interface runs what the record names and never a Linux program.

#include "atelier/systemes.h"
#include "atelier/textes_verification.h"
#include "atelier/verification.h"

#include "formats/arbre_media.h"
#include "platform/passerelle_qt.h"
#include "state/medias.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <utility>

namespace dalmor::atelier::verification {

void Verification::noter_cible(const QString& nom, int ligne, const FicheAffichee& fiche)
{
    cibles_notees_.push_back({nom, ligne, fiche.chemin_lancement, qs(fiche.chemin_brut).trimmed()});
}

bool Verification::deux_interfaces() const
{
    if (deux_supposees_)
        return true;
    bool exe = false, elf = false;
    for (const QFileInfo& f : QDir(dossier_).entryInfoList(QDir::Files | QDir::Hidden)) {
        exe = exe || f.fileName().compare(QStringLiteral("DALMOR.EXE"), Qt::CaseInsensitive) == 0;
        elf = elf || f.fileName() == u"dalmor";
    }
    return exe && elf;
}

void Verification::systemes()
{
    // The explorer's installer, which the lens offers to run, with the records.
    std::vector<CibleNotee> cibles = cibles_notees_;
    const std::string installateur = chemin_media(plateforme_, arbre_media::installateur_explorateur);
    cibles.push_back({affiche(qs(installateur)), 0, installateur, affiche(qs(installateur))});

    // In file order, as the findings are.
    std::stable_sort(cibles.begin(), cibles.end(), [](const CibleNotee& a, const CibleNotee& b) {
        return std::pair(a.chemin, a.ligne) < std::pair(b.chemin, b.ligne);
    });
    const bool deux = deux_interfaces();
    for (const CibleNotee& c : cibles) {
        const SystemesCible s = systemes_cible(c.lancement);
        if (!s.existe)
            continue; // missing: the catalogues' job says so
        if (s.faux_exe)
            erreur("exe-non-windows", c.chemin, c.ligne,
                   QStringLiteral("la cible %1 se nomme .exe mais n'est pas un programme Windows (un script ?) : "
                                  "Windows ne l'ouvrira pas ; mettez le programme Linux à côté, sous le même nom "
                                  "sans extension ou en .sh, et un vrai programme Windows sous ce nom")
                       .arg(guillemets(c.brut)));
        const QString systemes = nom_systemes(s);
        lu_.cibles.push_back({c.chemin, c.ligne, c.brut, systemes});
        if (deux && s.sous_linux != s.sous_windows)
            avertir("cible-un-systeme", c.chemin, c.ligne,
                    QStringLiteral("la cible %1 ne s'ouvre que sous %2 : le disque porte les deux interfaces, "
                                   "l'autre système n'ouvrira rien%3")
                        .arg(guillemets(c.brut), QLatin1String(s.sous_linux ? "Linux" : "Windows"),
                             s.sous_linux ? QStringLiteral(" (ajoutez le programme Windows, nommé .exe, à côté)")
                                     : QStringLiteral(" (ajoutez à côté le programme Linux, sous le même nom sans "
                                                      "extension ou en .sh)")));
    }
}

} // namespace dalmor::atelier::verification
