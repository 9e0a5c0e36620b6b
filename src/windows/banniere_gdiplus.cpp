#include "windows/banniere_gdiplus.h"

#include "formats/chemins.h"
#include "platform/plateforme_windows.h"

#include <algorithm>
#include <cstdio>
#include <gdiplus.h>

namespace dalmor::windows {

namespace {

// A frame delay of 0 or 10 ms plays as browsers play it.
constexpr UINT delai_court_ms = 100;

// The logical screen size of a GIF from its header, read before any decoding;
// other formats pass (GDI+ reads their size from the header too).
bool taille_acceptable(const std::wstring& chemin)
{
    FILE* f = _wfopen(chemin.c_str(), L"rb");
    if (!f)
        return false;
    unsigned char tete[10] = {};
    const size_t lu = std::fread(tete, 1, sizeof tete, f);
    std::fclose(f);
    if (lu == sizeof tete && tete[0] == 'G' && tete[1] == 'I' && tete[2] == 'F') {
        const long long l = tete[6] | tete[7] << 8;
        const long long h = tete[8] | tete[9] << 8;
        return l * h <= BanniereGdiplus::pixels_max;
    }
    return true;
}

bool fichier_ordinaire(const std::wstring& chemin)
{
    const DWORD a = GetFileAttributesW(chemin.c_str());
    return a != INVALID_FILE_ATTRIBUTES && (a & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_DEVICE)) == 0;
}

} // namespace

BanniereGdiplus::BanniereGdiplus(HWND fenetre, UINT_PTR id_minuterie) : fenetre_(fenetre), id_(id_minuterie) {}

BanniereGdiplus::~BanniereGdiplus() { KillTimer(fenetre_, id_); }

bool BanniereGdiplus::afficher(const std::string& chemin)
{
    KillTimer(fenetre_, id_);
    image_.reset();
    delais_ms_.clear();
    image_courante_ = 0;

    const std::wstring natif = large(chemin_natif(chemin));
    if (!fichier_ordinaire(natif) || !taille_acceptable(natif))
        return false;
    auto image = std::make_unique<Gdiplus::Image>(natif.c_str());
    if (image->GetLastStatus() != Gdiplus::Ok || image->GetWidth() == 0 || image->GetHeight() == 0
        || static_cast<long long>(image->GetWidth()) * image->GetHeight() > pixels_max)
        return false;

    // The frames along time, and each frame's delay in hundredths of a second.
    UINT images = 1;
    if (const UINT dimensions = image->GetFrameDimensionsCount(); dimensions > 0) {
        std::vector<GUID> ids(dimensions);
        image->GetFrameDimensionsList(ids.data(), dimensions);
        images = std::max(1u, image->GetFrameCount(&ids[0]));
    }
    delais_ms_.assign(images, delai_court_ms);
    if (images > 1) {
        const UINT taille = image->GetPropertyItemSize(PropertyTagFrameDelay);
        if (taille >= sizeof(Gdiplus::PropertyItem)) {
            std::vector<unsigned char> octets(taille);
            auto* item = reinterpret_cast<Gdiplus::PropertyItem*>(octets.data());
            if (image->GetPropertyItem(PropertyTagFrameDelay, taille, item) == Gdiplus::Ok) {
                const auto* centiemes = static_cast<const UINT*>(item->value);
                const UINT n = std::min<UINT>(images, item->length / sizeof(UINT));
                for (UINT i = 0; i < n; ++i)
                    delais_ms_[i] = centiemes[i] <= 1 ? delai_court_ms : centiemes[i] * 10;
            }
        }
    }
    image_ = std::move(image);
    image_->SelectActiveFrame(&Gdiplus::FrameDimensionTime, 0);
    armer();
    return true;
}

void BanniereGdiplus::armer()
{
    if (image_ && delais_ms_.size() > 1 && !suspendue_)
        SetTimer(fenetre_, id_, delais_ms_[image_courante_], nullptr);
    else
        KillTimer(fenetre_, id_);
}

bool BanniereGdiplus::avancer()
{
    if (!image_ || delais_ms_.size() <= 1)
        return false;
    image_courante_ = (image_courante_ + 1) % static_cast<UINT>(delais_ms_.size());
    image_->SelectActiveFrame(&Gdiplus::FrameDimensionTime, image_courante_);
    armer();
    return true;
}

void BanniereGdiplus::suspendre(bool suspendue)
{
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
    const int l = static_cast<int>(image_->GetWidth() * echelle + 0.5);
    const int h = static_cast<int>(image_->GetHeight() * echelle + 0.5);
    if (echelle == 1.0) {
        g.DrawImage(image_.get(), x, y, static_cast<INT>(image_->GetWidth()), static_cast<INT>(image_->GetHeight()));
        return;
    }
    // Whole multiples keep the banner's pixels sharp; other densities smooth them.
    const bool entier = echelle == static_cast<int>(echelle);
    g.SetInterpolationMode(entier ? Gdiplus::InterpolationModeNearestNeighbor
                                  : Gdiplus::InterpolationModeHighQualityBilinear);
    g.SetPixelOffsetMode(Gdiplus::PixelOffsetModeHalf);
    g.DrawImage(image_.get(), Gdiplus::Rect(x, y, l, h));
}

} // namespace dalmor::windows
