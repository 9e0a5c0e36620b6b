/*
 * Shows a banner image with GDI+, animated when it has several frames. afficher clears the
 * previous banner, checks and reads the file through bornes, decodes it from memory, reads each
 * frame's delay, and starts the first frame. armer is the one place that sets or kills the window
 * timer with id_: a timer runs only for a loaded image with more than one frame that is not
 * suspended. avancer steps to the next frame and re-arms the timer for that frame's delay.
 * dessiner draws the current frame at a scale within a clip rectangle.
 */
#include "windows/banniere_gdiplus.h"

#include "formats/bornes.h"
#include "formats/chemins.h"

#include <algorithm>
#include <gdiplus.h>
#include <shlwapi.h>

namespace dalmor::windows {

BanniereGdiplus::BanniereGdiplus(HWND fenetre, UINT_PTR id_minuterie) : fenetre_(fenetre), id_(id_minuterie) {}

BanniereGdiplus::~BanniereGdiplus() { KillTimer(fenetre_, id_); }

bool BanniereGdiplus::afficher(const std::string& chemin)
{
    // Everything is cleared first, so a refused or failed load leaves no image and no running
    // timer.
    KillTimer(fenetre_, id_);
    image_.reset();
    delais_ms_.clear();
    image_courante_ = 0;

    // GDI+ gets only what the bounds let through, from memory: the file is
    // not read again, and nothing in it can hold the window up.
    const bornes::Examen examen = bornes::examiner_banniere(chemin_natif(chemin));
    if (examen.refus != bornes::Refus::aucun)
        return false;
    IStream* flux = SHCreateMemStream(reinterpret_cast<const BYTE*>(examen.octets.data()),
                                      static_cast<UINT>(examen.octets.size()));
    if (!flux)
        return false;
    // Decoded from the checked bytes in memory.
    auto image = std::make_unique<Gdiplus::Image>(flux);
    // The image holds its own reference to the stream.
    flux->Release();
    if (image->GetLastStatus() != Gdiplus::Ok || image->GetWidth() == 0 || image->GetHeight() == 0)
        return false;

    // The frames along time, each played for the delay the bounds give it.
    UINT images = 1;
    // The frame count comes from the first dimension; an image reporting none or zero frames
    // counts as one.
    if (const UINT dimensions = image->GetFrameDimensionsCount(); dimensions > 0) {
        std::vector<GUID> ids(dimensions);
        image->GetFrameDimensionsList(ids.data(), dimensions);
        images = std::max(1u, image->GetFrameCount(&ids[0]));
    }
    // Each frame starts with the default delay, which stays wherever the file gives none.
    delais_ms_.assign(images, bornes::delai_court_joue_ms);
    if (images > 1) {
        const UINT taille = image->GetPropertyItemSize(PropertyTagFrameDelay);
        if (taille >= sizeof(Gdiplus::PropertyItem)) {
            std::vector<unsigned char> octets(taille);
            auto* item = reinterpret_cast<Gdiplus::PropertyItem*>(octets.data());
            if (image->GetPropertyItem(PropertyTagFrameDelay, taille, item) == Gdiplus::Ok) {
                const auto* centiemes = static_cast<const UINT*>(item->value);
                // The delay property holds one value per frame in hundredths of a second; n keeps
                // within both the frame count and the values present.
                const UINT n = std::min<UINT>(images, item->length / sizeof(UINT));
                for (UINT i = 0; i < n; ++i)
                    delais_ms_[i] = static_cast<UINT>(bornes::delai_joue_ms(static_cast<int>(std::min(centiemes[i], 65535u) * 10)));
            }
        }
    }
    image_ = std::move(image);
    image_->SelectActiveFrame(&Gdiplus::FrameDimensionTime, 0);
    // Started only after image_ is set, since armer needs it and the first frame's delay.
    armer();
    return true;
}

void BanniereGdiplus::armer()
{
    // The period is the current frame's delay, so each frame sets its own one-off length of time.
    if (image_ && delais_ms_.size() > 1 && !suspendue_)
        SetTimer(fenetre_, id_, delais_ms_[image_courante_], nullptr);
    else
        KillTimer(fenetre_, id_);
}

bool BanniereGdiplus::avancer()
{
    if (!image_ || delais_ms_.size() <= 1)
        return false;
    // Wraps around: with 3 frames, frame 2 goes back to 0.
    image_courante_ = (image_courante_ + 1) % static_cast<UINT>(delais_ms_.size());
    image_->SelectActiveFrame(&Gdiplus::FrameDimensionTime, image_courante_);
    armer();
    return true;
}

void BanniereGdiplus::suspendre(bool suspendue)
{
    // An unchanged state returns early, so the current frame's timer is not restarted.
    if (suspendue_ == suspendue)
        return;
    suspendue_ = suspendue;
    armer();
}

void BanniereGdiplus::dessiner(HDC dc, int x, int y, double echelle, const RECT& coupe) const
{
    if (!image_)
        return;
    Gdiplus::Graphics g(dc);
    g.SetClip(Gdiplus::Rect(coupe.left, coupe.top, coupe.right - coupe.left, coupe.bottom - coupe.top));
    // Rounded to the nearest pixel: a width of 101 at scale 1.5 gives 151.5 + 0.5, so 152.
    const int l = static_cast<int>(image_->GetWidth() * echelle + 0.5);
    const int h = static_cast<int>(image_->GetHeight() * echelle + 0.5);
    // At scale 1 the image is drawn at its own size, with GDI+'s default settings.
    if (echelle == 1.0) {
        g.DrawImage(image_.get(), x, y, static_cast<INT>(image_->GetWidth()), static_cast<INT>(image_->GetHeight()));
        return;
    }
    // Whole multiples keep the banner's pixels sharp; other densities smooth them.
    const bool entier = echelle == static_cast<int>(echelle);
    g.SetInterpolationMode(entier ? Gdiplus::InterpolationModeNearestNeighbor
                                  : Gdiplus::InterpolationModeHighQualityBilinear);
    // Half-pixel offset so scaled pixels line up with the destination grid.
    g.SetPixelOffsetMode(Gdiplus::PixelOffsetModeHalf);
    g.DrawImage(image_.get(), Gdiplus::Rect(x, y, l, h));
}

} // namespace dalmor::windows
