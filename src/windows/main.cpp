// DALMOR.EXE: the start-up interface of the Zelvo cover CD on Windows. Started
// from the root of the CD (or a copy of its media tree); reads everything
// from that tree, writes nothing.

#include "demarrage/demarrage.h"
#include "windows/fenetre.h"
#include "platform/plateforme_windows.h"

#include <windows.h>
#include <gdiplus.h>

namespace {

// The window draws itself at the screen's density but speaks to the core in
// design pixels (a pointer position, a control's place): for the core the
// screen has the design's 15 twips per pixel, and its size is counted in
// those pixels (the system's logical pixels), which is what the window
// needs of it. The system's own twips would make the core's whole-pixel
// conversions drift at 150 % and 200 % (7.5 twips per pixel is taken as 8).
class PlateformeDalmor : public dalmor::PlateformeWindows {
public:
    double twips_par_pixel() const override { return dalmor::twips_par_pixel_design; }
    dalmor::TailleReelle ecran_twips() const override
    {
        const double t = PlateformeWindows::twips_par_pixel();
        return {GetSystemMetrics(SM_CXSCREEN) * t, GetSystemMetrics(SM_CYSCREEN) * t};
    }
};

// Numbers as the user's locale writes them (the configuration's banner period).
dalmor::Nombres nombres_du_systeme()
{
    dalmor::Nombres n;
    wchar_t separateur[8] = {};
    if (GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, separateur, 8) > 0 && separateur[0] != 0)
        n.separateur_decimal = dalmor::etroit(separateur);
    return n;
}

// Each monitor's own density, where the system offers it (the manifest asks
// for it too; this covers a system that reads only the call).
void densite_par_ecran()
{
    using Fonction = BOOL(WINAPI*)(HANDLE);
    const auto f = reinterpret_cast<Fonction>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), "SetProcessDpiAwarenessContext")));
    if (f)
        f(reinterpret_cast<HANDLE>(-4)); // DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2
}

} // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int)
{
    densite_par_ecran();
    Gdiplus::GdiplusStartupInput entree;
    ULONG_PTR jeton = 0;
    Gdiplus::GdiplusStartup(&jeton, &entree, nullptr);

    int code = 0;
    {
        PlateformeDalmor plateforme;
        dalmor::windows::Fenetre fenetre(instance, plateforme);
        // The start-up's boxes and the shell's launches belong to the window.
        plateforme.fenetre(fenetre.handle());
        if (fenetre.Form_Load(nombres_du_systeme())) {
            MSG m;
            while (GetMessageW(&m, nullptr, 0, 0) > 0) {
                TranslateMessage(&m);
                DispatchMessageW(&m);
            }
            code = static_cast<int>(m.wParam);
        }
    }
    Gdiplus::GdiplusShutdown(jeton);
    return code;
}
