#pragma once
// The pictures painted at build time and embedded as resources, decoded with
// GDI+ into bitmaps with premultiplied alpha that GDI draws as they are.

#include "windows/gdi.h"

#include <windows.h>

namespace dalmor::windows {

class Image {
public:
    Image() = default;
    // Decodes resource `id` (a PNG), brought to `largeur` x `hauteur` device
    // pixels when it was painted at another size (a density between the two
    // painted ones). An absent resource gives an empty image.
    Image(int id, int largeur, int hauteur);
    bool vide() const { return !bitmap_; }
    int largeur() const { return largeur_; }
    int hauteur() const { return hauteur_; }
    // Draws it with its alpha at x, y, cut to `largeur_max` x `hauteur_max`.
    void dessiner(HDC dc, int x, int y, int largeur_max, int hauteur_max) const;

private:
    BitmapGdi bitmap_;
    int largeur_ = 0;
    int hauteur_ = 0;
};

} // namespace dalmor::windows
