// The violet lens: starts the magazine's CD explorer, or offers to install it
// from the CD.

#include "shape/explorateur.h"

#include "formats/arbre_media.h"
#include "formats/fichiers.h"
#include "platform/ouverture.h"
#include "state/medias.h"
#include "state/sortie.h"

#include <string>

namespace dalmor {

namespace {

// The installer's place on the CD, joined to the media root as it is: from a
// drive root this gives two separators in a row, which the file system ignores.
const std::string installateur = "\\" + std::string(arbre_media::installateur_explorateur);

const std::string titre_question = "Installation de l'explorateur Zelvo";
// Three lines: a carriage return is a line break in a message box.
const std::string question = "L'explorateur de CD Zelvo\r"
                             "n'est pas encore installé dans votre ordinateur\r"
                             "Voulez vous l'installer ?";

} // namespace

bool lancer_explorateur(Contexte& ctx)
{
    son_tick2(ctx);
    ctx.vue.montrer(Controle::button_explore_on, true);
    // Restarts the 300 ms countdown after which the pressed lens goes away.
    ctx.vue.minuterie_activer(Minuterie::Timer3, true);

    // Tested again at every press: it may have been installed meanwhile.
    if (fichier_existe(ctx.reglages.explorateur)) {
        reduire_fenetre(ctx);
        ctx.plateforme.ouvrir(ctx.reglages.explorateur, ctx.reglages.dossier_explorateur);
        return false;
    }

    const Reponse r = ctx.plateforme.message(question, titre_question,
                                             Icone::Stop, Boutons::OuiNon);
    if (r == Reponse::Non)
        return true;
    lancer_fichier(ctx.plateforme, ctx.plateforme.dossier_programme() + installateur);
    return false;
}

void Timer3_Timer(Contexte& ctx)
{
    ctx.vue.montrer(Controle::button_explore_on, false);
    ctx.vue.minuterie_activer(Minuterie::Timer3, false);
}

} // namespace dalmor
