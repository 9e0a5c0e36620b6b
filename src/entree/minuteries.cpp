/*
 * Maps each timer to its tick procedure through a fixed table. minuterie_ecoulee scans the table
 * and calls every procedure whose timer matches.
 */
#include "entree/minuteries.h"

#include "banners/banniere.h"
#include "catalogue/catalogue.h"
#include "shape/explorateur.h"

#include <array>

namespace dalmor::entree {

namespace {

struct Tic {
    Minuterie minuterie;
    void (*procedure)(Contexte&);
};
constexpr std::array<Tic, nb_minuteries> tics{{
    {Minuterie::Timer1, &Timer1_Timer},
    {Minuterie::Timer2, &retablir_bouton},
    {Minuterie::Timer3, &Timer3_Timer},
}};

} // namespace

void minuterie_ecoulee(Contexte& ctx, Minuterie t)
{
    for (const Tic& tic : tics)
        if (tic.minuterie == t)
            tic.procedure(ctx);
}

} // namespace dalmor::entree
