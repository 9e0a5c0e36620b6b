#include "windows/polices.h"

#include "windows/gdi.h"

#include "platform/plateforme_windows.h"

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace dalmor::windows {

namespace {

// Each design face, then the faces that stand in for it, nearest first. A
// face drawn from a bitmap (MS Sans Serif, Small Fonts) is taken only at the
// density it was drawn for (enlarged it would blur or step), and not bold.
struct Substitution {
    const char* famille;
    const char* remplacantes[3];
};
constexpr Substitution substitutions[] = {
    {"MS Sans Serif", {"Microsoft Sans Serif", "Tahoma", "Arial"}},
    {"Times New Roman", {"Liberation Serif", "DejaVu Serif", "Georgia"}},
    {"Small Fonts", {"Tahoma", "Microsoft Sans Serif", "Arial"}},
};

struct Recherche {
    bool trouvee = false;
    bool vectorielle = false;
};

int CALLBACK noter(const LOGFONTW*, const TEXTMETRICW*, DWORD genre, LPARAM l)
{
    auto* r = reinterpret_cast<Recherche*>(l);
    r->trouvee = true;
    r->vectorielle = r->vectorielle || (genre & RASTER_FONTTYPE) == 0;
    return 1;
}

// Whether the system has the face, and whether it scales (not a bitmap face).
Recherche chercher(const std::wstring& face)
{
    Recherche r;
    LOGFONTW lf{};
    lf.lfCharSet = DEFAULT_CHARSET;
    wcsncpy(lf.lfFaceName, face.c_str(), LF_FACESIZE - 1);
    const ContexteFenetre ecran(nullptr);
    EnumFontFamiliesExW(ecran.get(), &lf, &noter, reinterpret_cast<LPARAM>(&r), 0);
    return r;
}

// A bitmap face has no bold of its own: the system draws it thin (Wine) or
// smears it one pixel wider; a bold label takes the nearest face drawn bold,
// Tahoma Bold first for Small Fonts.
std::wstring face_pour(const char* famille, int dpi, bool gras)
{
    std::vector<std::wstring> candidates{large(famille)};
    for (const Substitution& s : substitutions)
        if (std::strcmp(s.famille, famille) == 0)
            for (const char* r : s.remplacantes)
                candidates.push_back(large(r));
    for (const std::wstring& c : candidates) {
        const Recherche r = chercher(c);
        if (r.trouvee && (r.vectorielle || (dpi == 96 && !gras)))
            return c;
    }
    // The system's own choice for the design name.
    return candidates.front();
}

} // namespace

HFONT creer_police(const Police& p, int dpi)
{
    const std::wstring face = face_pour(p.famille, dpi, p.gras);
    const int hauteur = -static_cast<int>(std::lround(p.points * dpi / 72.0));
    return CreateFontW(hauteur, 0, 0, 0, p.gras ? FW_BOLD : FW_NORMAL, p.italique, FALSE, FALSE, DEFAULT_CHARSET,
                       OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, CLEARTYPE_QUALITY, DEFAULT_PITCH | FF_DONTCARE,
                       face.c_str());
}

} // namespace dalmor::windows
