#pragma once
// The animated banner: the GIF file it is given, decoded by GDI+, its frames
// shown one after the other with their own delays, looping for ever,
// unscaled at the strip's corner. A file outside the banner bounds
// (formats/bornes.h), one GDI+ cannot read, a folder or a missing file shows
// nothing.

#include <windows.h>

#include <memory>
#include <string>
#include <vector>

namespace Gdiplus {
class Image;
}

namespace dalmor::windows {

class BanniereGdiplus {
public:
    // Frames are timed with the window's timer `id_minuterie`.
    BanniereGdiplus(HWND fenetre, UINT_PTR id_minuterie);
    ~BanniereGdiplus();

    // Shows the file at this full path, replacing what was shown. False when
    // it shows nothing.
    bool afficher(const std::string& chemin);
    bool presente() const { return image_ != nullptr; }
    // The timer ticked: the next frame. True when the picture changed.
    bool avancer();
    // Hidden or minimised: no frame is decoded meanwhile.
    void suspendre(bool suspendue);
    // Draws the frame on show at x, y, `echelle` device pixels per image pixel,
    // cut to the rectangle `coupe`.
    void dessiner(HDC dc, int x, int y, double echelle, const RECT& coupe) const;

private:
    void armer();

    HWND fenetre_;
    UINT_PTR id_;
    std::unique_ptr<Gdiplus::Image> image_;
    std::vector<UINT> delais_ms_;
    UINT image_courante_ = 0;
    bool suspendue_ = false;
};

} // namespace dalmor::windows
