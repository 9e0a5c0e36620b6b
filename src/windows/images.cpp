/*
 * Decodes pictures stored as raw-data resources with GDI+ and resizes them when their size differs
 * from the one asked for. It then copies their pixels into a top-down 32-bit DIB section in
 * premultiplied ARGB. Drawing alpha-blends that section with its per-pixel alpha. On any failure
 * the constructor returns early and leaves an empty image, so callers test vide() and there is no
 * error to catch.
 */
#include "windows/images.h"

#include <algorithm>
#include <gdiplus.h>
#include <memory>
#include <objidl.h>
#include <shlwapi.h>
#include <utility>

namespace dalmor::windows {

namespace {

// Returns null at each failed step, so the constructor can stop with an empty image.
std::unique_ptr<Gdiplus::Bitmap> decoder(int id)
{
    HRSRC r = FindResourceW(nullptr, MAKEINTRESOURCEW(id), MAKEINTRESOURCEW(10) /* RT_RCDATA */);
    if (!r)
        return nullptr;
    HGLOBAL g = LoadResource(nullptr, r);
    const void* octets = g ? LockResource(g) : nullptr;
    const DWORD taille = SizeofResource(nullptr, r);
    if (!octets || taille == 0)
        return nullptr;
    IStream* flux = SHCreateMemStream(static_cast<const BYTE*>(octets), taille);
    if (!flux)
        return nullptr;
    // A Bitmap built from a stream can report failure through GetLastStatus instead of a null
    // pointer, so both cases are tested.
    std::unique_ptr<Gdiplus::Bitmap> b(Gdiplus::Bitmap::FromStream(flux));
    flux->Release();
    if (!b || b->GetLastStatus() != Gdiplus::Ok)
        return nullptr;
    return b;
}

} // namespace

Image::Image(int id, int largeur, int hauteur)
{
    std::unique_ptr<Gdiplus::Bitmap> source = decoder(id);
    if (!source || largeur <= 0 || hauteur <= 0)
        return;
    // Resizing only happens when the decoded size differs: a 200x100 picture asked for at 300x150
    // is redrawn bicubically into a new 300x150 PARGB bitmap.
    if (static_cast<int>(source->GetWidth()) != largeur || static_cast<int>(source->GetHeight()) != hauteur) {
        auto mise = std::make_unique<Gdiplus::Bitmap>(largeur, hauteur, PixelFormat32bppPARGB);
        Gdiplus::Graphics g(mise.get());
        g.SetInterpolationMode(Gdiplus::InterpolationModeHighQualityBicubic);
        g.SetPixelOffsetMode(Gdiplus::PixelOffsetModeHalf);
        g.DrawImage(source.get(), Gdiplus::Rect(0, 0, largeur, hauteur));
        source = std::move(mise);
    }
    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof(bi.bmiHeader);
    bi.bmiHeader.biWidth = largeur;
    bi.bmiHeader.biHeight = -hauteur; // top-down
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    bi.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    BitmapGdi dib(CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &bits, nullptr, 0));
    if (!dib)
        return;
    // GDI+ writes the pixels straight into the section, premultiplied.
    Gdiplus::BitmapData donnees{};
    donnees.Width = static_cast<UINT>(largeur);
    donnees.Height = static_cast<UINT>(hauteur);
    // Width times 4 matches the DIB's 32-bit rows, which need no padding because each is already a
    // multiple of four bytes.
    donnees.Stride = largeur * 4;
    donnees.PixelFormat = PixelFormat32bppPARGB;
    donnees.Scan0 = bits;
    Gdiplus::Rect tout(0, 0, largeur, hauteur);
    // With the user-input-buffer flag, a read lock converts the pixels into the buffer named by
    // Scan0, which is the DIB's own bits, so only the unlock remains.
    if (source->LockBits(&tout, Gdiplus::ImageLockModeRead | Gdiplus::ImageLockModeUserInputBuf,
                         PixelFormat32bppPARGB, &donnees)
        != Gdiplus::Ok)
        return;
    source->UnlockBits(&donnees);
    // The size is set only on success, so a failed image keeps 0x0.
    bitmap_ = std::move(dib);
    largeur_ = largeur;
    hauteur_ = hauteur;
}

void Image::dessiner(HDC dc, int x, int y, int largeur_max, int hauteur_max) const
{
    if (!bitmap_)
        return;
    // A 80x40 image in a 100x30 box draws 80x30 pixels from its top-left corner.
    const int l = std::min(largeur_, largeur_max);
    const int h = std::min(hauteur_, hauteur_max);
    if (l <= 0 || h <= 0)
        return;
    const ContexteMemoire source(dc);
    const Selection choisi(source.get(), bitmap_.get());
    // AC_SRC_ALPHA makes AlphaBlend use per-pixel alpha, which expects the premultiplied values
    // the constructor stored.
    BLENDFUNCTION melange{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    AlphaBlend(dc, x, y, l, h, source.get(), 0, 0, l, h, melange);
}

} // namespace dalmor::windows
