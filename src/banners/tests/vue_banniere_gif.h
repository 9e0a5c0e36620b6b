#pragma once
// A tiny animated GIF written by hand for the tests (Qt can read GIFs but not
// write them): a 4 x 3 logical screen, two frames of one pixel at the top-left
// corner, red then blue, 20 ms each, looping for ever.

#include <QByteArray>

namespace dalmor::test {

inline constexpr unsigned char gif_deux_images[] = {
    // Header, logical screen 4 x 3, global colour table of 2 entries, background 0.
    'G', 'I', 'F', '8', '9', 'a', 0x04, 0x00, 0x03, 0x00, 0x80, 0x00, 0x00,
    // Global colour table: 0 red, 1 blue.
    0xFF, 0x00, 0x00, 0x00, 0x00, 0xFF,
    // Application extension NETSCAPE2.0, loop count 0: for ever (19 bytes).
    0x21, 0xFF, 0x0B, 'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0',
    0x03, 0x01, 0x00, 0x00, 0x00,
    // Frame 1. Graphic control: no disposal, delay 2 hundredths of a second.
    0x21, 0xF9, 0x04, 0x00, 0x02, 0x00, 0x00, 0x00,
    // Image descriptor: at (0, 0), 1 x 1, no local colour table.
    0x2C, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x01, 0x00, 0x00,
    // LZW, minimum code size 2, so 3-bit codes: clear (4), colour 0, end (5),
    // packed from the low bit up: 100 000 101 -> 0x44 0x01. One data block.
    0x02, 0x02, 0x44, 0x01, 0x00,
    // Frame 2, the same with colour 1: 100 001 101 -> 0x4C 0x01.
    0x21, 0xF9, 0x04, 0x00, 0x02, 0x00, 0x00, 0x00,
    0x2C, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x01, 0x00, 0x00,
    0x02, 0x02, 0x4C, 0x01, 0x00,
    // Trailer.
    0x3B,
};

inline constexpr int debut_boucle = 19; // offset of the NETSCAPE2.0 block
inline constexpr int taille_boucle = 19;

// The GIF above with another logical screen size, and without its loop block
// when `boucle` is false (such a GIF plays once by itself).
inline QByteArray gif_anime(int largeur = 4, int hauteur = 3, bool boucle = true)
{
    QByteArray g(reinterpret_cast<const char*>(gif_deux_images), sizeof gif_deux_images);
    g[6] = static_cast<char>(largeur & 0xFF);
    g[7] = static_cast<char>(largeur >> 8);
    g[8] = static_cast<char>(hauteur & 0xFF);
    g[9] = static_cast<char>(hauteur >> 8);
    if (!boucle)
        g.remove(debut_boucle, taille_boucle);
    return g;
}

} // namespace dalmor::test
