// The checker's job on the installer of the CD explorer, which the lens offers
// to run.

#include "atelier/verification.h"
#include "atelier/textes_verification.h"

#include "formats/arbre_media.h"
#include "platform/passerelle_qt.h"

#include <QFileInfo>

namespace dalmor::atelier::verification {

void Verification::explorateur()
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

} // namespace dalmor::atelier::verification
