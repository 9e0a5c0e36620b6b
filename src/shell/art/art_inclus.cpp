#include "shell/art/art_inclus.h"

#include <cstddef>

// The raw premultiplied ARGB pixels written by dalmor_art_brut, taken in
// whole by the assembler.
asm(".section .rodata\n"
    ".balign 16\n"
    ".global dalmor_art_brut\n"
    "dalmor_art_brut:\n"
    ".incbin \"" DALMOR_ART_BRUT "\"\n"
    ".global dalmor_art_brut_fin\n"
    "dalmor_art_brut_fin:\n"
    ".previous\n");

extern "C" const unsigned char dalmor_art_brut[];
extern "C" const unsigned char dalmor_art_brut_fin[];

namespace dalmor {

namespace {

constexpr std::ptrdiff_t octets(int largeur, int hauteur) { return std::ptrdiff_t(largeur) * hauteur * 4; }

std::ptrdiff_t taille_attendue()
{
    std::ptrdiff_t total = octets(peau_largeur, peau_hauteur);
    for (const auto& d : table_controles())
        total += octets(d.image_largeur, d.image_hauteur);
    return total;
}

bool present()
{
    static const bool ok = dalmor_art_brut_fin - dalmor_art_brut == taille_attendue();
    return ok;
}

QImage image(std::ptrdiff_t debut, int largeur, int hauteur)
{
    return QImage(dalmor_art_brut + debut, largeur, hauteur, largeur * 4, QImage::Format_ARGB32_Premultiplied);
}

} // namespace

QImage peau_incluse()
{
    return present() ? image(0, peau_largeur, peau_hauteur) : QImage();
}

QImage image_incluse(Controle c)
{
    if (!present())
        return {};
    std::ptrdiff_t debut = octets(peau_largeur, peau_hauteur);
    for (const auto& d : table_controles()) {
        if (d.id == c)
            return d.image_largeur > 0 ? image(debut, d.image_largeur, d.image_hauteur) : QImage();
        debut += octets(d.image_largeur, d.image_hauteur);
    }
    return {};
}

} // namespace dalmor
