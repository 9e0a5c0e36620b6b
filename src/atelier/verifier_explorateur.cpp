// The checker's job on the installer of the CD explorer, which the lens offers
// to run.

#include "atelier/systemes.h"
#include "atelier/verification.h"
#include "atelier/textes_verification.h"

#include "formats/arbre_media.h"
#include "platform/ouverture.h"
#include "platform/passerelle_qt.h"

#include <QFileInfo>

namespace dalmor::atelier::verification {

void Verification::explorateur()
{
    const QString chemin = media(qs(arbre_media::installateur_explorateur));
    // What Linux runs: the installer's Linux neighbour when the folder holds
    // one; a Windows installer without one is the systems job's to report.
    const QString voisin = qs(voisin_linux(ss(chemin_natif_qt(chemin))));
    const QFileInfo info(voisin.isEmpty() ? chemin_natif_qt(chemin) : voisin);
    if (!info.isFile() && voisin.isEmpty())
        avertir("explorateur-absent", affiche(chemin), 0,
                QStringLiteral("installateur de l'explorateur absent : le bouton explorateur proposera une "
                               "installation qui n'ouvrira rien"));
    else if (!info.isExecutable() && !est_programme_windows(info.absoluteFilePath()))
        erreur("explorateur-non-executable", affiche(chemin), 0,
               QStringLiteral("installateur de l'explorateur non exécutable : le bureau l'ouvrira comme un "
                              "document au lieu de le lancer"));
}

} // namespace dalmor::atelier::verification
