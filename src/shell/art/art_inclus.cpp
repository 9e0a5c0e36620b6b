#include "shell/art/art_inclus.h"

#include <QtEndian>

#include <lz4.h>

// What dalmor_art_brut writes: for the skin, then each picture of the control
// table, its LZ4 block's size (4 bytes, little-endian) and the block, taken in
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

struct Bloc {
    const unsigned char* debut = nullptr;
    int taille = 0;
};

// The rang-th block (0: the skin), or none when the data ends short.
Bloc bloc(int rang)
{
    const unsigned char* p = dalmor_art_brut;
    for (int i = 0;; ++i) {
        if (dalmor_art_brut_fin - p < 4)
            return {};
        const auto taille = qFromLittleEndian<quint32>(p);
        p += 4;
        if (taille > quint32(dalmor_art_brut_fin - p))
            return {};
        if (i == rang)
            return {p, int(taille)};
        p += taille;
    }
}

QImage image(int rang, int largeur, int hauteur)
{
    const Bloc b = bloc(rang);
    if (!b.debut)
        return {};
    QImage img(largeur, hauteur, QImage::Format_ARGB32_Premultiplied);
    if (img.isNull() || img.bytesPerLine() != largeur * 4)
        return {};
    const int n = LZ4_decompress_safe(reinterpret_cast<const char*>(b.debut), reinterpret_cast<char*>(img.bits()),
                                      b.taille, int(img.sizeInBytes()));
    return n == img.sizeInBytes() ? img : QImage();
}

} // namespace

QImage peau_incluse()
{
    return image(0, peau_largeur, peau_hauteur);
}

QImage image_incluse(Controle c)
{
    int rang = 1;
    for (const auto& d : table_controles()) {
        if (d.image_largeur <= 0)
            continue;
        if (d.id == c)
            return image(rang, d.image_largeur, d.image_hauteur);
        ++rang;
    }
    return {};
}

} // namespace dalmor
