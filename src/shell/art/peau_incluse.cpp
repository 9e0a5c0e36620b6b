#include "peau_incluse.h"

#include <cstddef>

// The raw premultiplied ARGB pixels written by dalmor_art_brut, taken in
// whole by the assembler.
asm(".section .rodata\n"
    ".balign 16\n"
    ".global dalmor_peau_brute\n"
    "dalmor_peau_brute:\n"
    ".incbin \"" DALMOR_PEAU_BRUTE "\"\n"
    ".global dalmor_peau_brute_fin\n"
    "dalmor_peau_brute_fin:\n"
    ".previous\n");

extern "C" const unsigned char dalmor_peau_brute[];
extern "C" const unsigned char dalmor_peau_brute_fin[];

namespace dalmor {

QImage peau_incluse()
{
    constexpr int largeur = 800;
    constexpr int hauteur = 600;
    const std::ptrdiff_t taille = dalmor_peau_brute_fin - dalmor_peau_brute;
    if (taille != std::ptrdiff_t(largeur) * hauteur * 4)
        return {};
    return QImage(dalmor_peau_brute, largeur, hauteur, largeur * 4, QImage::Format_ARGB32_Premultiplied);
}

} // namespace dalmor
