#include "platform/plateforme_windows.h"

#include "formats/chemins.h"
#include "formats/fichiers.h"
#include "formats/onde.h"
#include "platform/ouverture.h"

#include <windows.h>
#include <mmsystem.h>
#include <objbase.h>
#include <shellapi.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <thread>

namespace fs = std::filesystem;

namespace dalmor {

namespace {

constexpr double twips_par_pouce = 1440.0;
constexpr double twips_par_pixel_de_conception = 15.0;

// Time allowed for a sound to be read and reach the audio device before it
// is heard, on top of its own length.
constexpr int chargement_son_ms = 150;

struct StyleIcone {
    Icone icone;
    UINT style;
};
constexpr StyleIcone icones[] = {
    {Icone::Aucune, 0},
    {Icone::Avertissement, MB_ICONWARNING},
    {Icone::Erreur, MB_ICONERROR},
    {Icone::Stop, MB_ICONSTOP},
};

using Horloge = std::chrono::steady_clock;

} // namespace

std::wstring large(std::string_view utf8)
{
    if (utf8.empty())
        return {};
    const int n = ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    if (n <= 0)
        return {};
    std::wstring r(static_cast<std::size_t>(n), L'\0');
    ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), r.data(), n);
    return r;
}

std::string etroit(std::wstring_view utf16)
{
    if (utf16.empty())
        return {};
    const int n = ::WideCharToMultiByte(CP_UTF8, 0, utf16.data(), static_cast<int>(utf16.size()), nullptr, 0,
                                        nullptr, nullptr);
    if (n <= 0)
        return {};
    std::string r(static_cast<std::size_t>(n), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, utf16.data(), static_cast<int>(utf16.size()), r.data(), n, nullptr, nullptr);
    return r;
}

std::wstring texte_de_message(std::string_view texte)
{
    const std::wstring l = large(texte);
    std::wstring r;
    r.reserve(l.size() + 8);
    for (std::size_t i = 0; i < l.size(); ++i) {
        if (l[i] == L'\r' || l[i] == L'\n') {
            r += L"\r\n";
            if (l[i] == L'\r' && i + 1 < l.size() && l[i + 1] == L'\n')
                ++i;
        } else {
            r += l[i];
        }
    }
    return r;
}

std::wstring titre_de_message(std::string_view titre)
{
    return titre.empty() ? std::wstring(L"Dalmor") : large(titre);
}

unsigned style_de_message(Icone icone, Boutons boutons)
{
    UINT style = boutons == Boutons::OuiNon ? MB_YESNO : MB_OK;
    for (const StyleIcone& i : icones)
        if (i.icone == icone)
            style |= i.style;
    return style;
}

std::optional<SonJouable> son_jouable(std::string_view chemin)
{
    if (chemin.empty())
        return std::nullopt;
    const std::string natif = chemin_natif(chemin);
    // The same tests as the player of the other front-end: a plain file
    // within the size cap whose chunks hold what they announce.
    if (!onde_jouable(natif))
        return std::nullopt;
    std::optional<std::string> octets = lire_fichier(natif, taille_onde_max);
    const std::optional<int> duree = octets ? duree_onde(*octets, octets->size()) : std::nullopt;
    // Read whole and still what was checked: a file changed meanwhile is silence.
    if (!duree || !lire_onde(*octets, octets->size()).jouable())
        return std::nullopt;
    std::error_code erreur;
    const fs::path absolu = fs::absolute(chemin_fs(natif), erreur);
    return SonJouable{erreur ? chemin_fs(natif).wstring() : absolu.wstring(), *duree, std::move(*octets)};
}

std::wstring nom_instance_par_defaut()
{
    // "Local\": the namespace of this session. The user's name too, for a
    // program started as another user in the same session.
    wchar_t nom[256 + 1] = {};
    DWORD n = static_cast<DWORD>(std::size(nom));
    std::wstring utilisateur = ::GetUserNameW(nom, &n) ? std::wstring(nom) : std::wstring();
    std::replace(utilisateur.begin(), utilisateur.end(), L'\\', L'_');
    return L"Local\\dalmor-" + utilisateur;
}

// The player runs on a thread of its own: the file is checked and opened
// there, so the window's thread never waits for the disc. Requests are taken
// newest first: one asked for while another is read replaces it.
struct PlateformeWindows::Son {
    std::mutex verrou;
    std::condition_variable signal;
    std::optional<std::string> attente; // asked for, not yet taken by the thread
    unsigned demandes = 0;              // cues asked for
    unsigned traitees = 0;              // the last one the thread has dealt with
    bool fin = false;
    // The cue asked for last: when, and, once dealt with, how long it is
    // heard (nothing when it is silence).
    Horloge::time_point demande_a{};
    std::optional<int> duree_ms;
    // What the system's player is playing from (this thread's alone).
    std::string joue;

    static void boucle(const std::shared_ptr<Son>& son)
    {
        for (;;) {
            std::string chemin;
            unsigned numero = 0;
            {
                std::unique_lock l(son->verrou);
                son->signal.wait(l, [&] { return son->fin || son->attente.has_value(); });
                if (son->fin)
                    return;
                chemin = std::move(*son->attente);
                son->attente.reset();
                numero = son->demandes;
            }
            std::optional<SonJouable> s = son_jouable(chemin);
            {
                // The platform went while the file was read: nothing more is heard.
                const std::lock_guard l(son->verrou);
                if (son->fin)
                    return;
            }
            // A new cue stops the one before, even when it is silence. It is
            // played from memory; the bytes of the one before are let go only
            // once the call has stopped it.
            const bool joue = s && ::PlaySoundW(reinterpret_cast<LPCWSTR>(s->octets.data()), nullptr,
                                                SND_MEMORY | SND_ASYNC | SND_NODEFAULT);
            if (!s)
                ::PlaySoundW(nullptr, nullptr, 0);
            son->joue = s ? std::move(s->octets) : std::string();
            {
                const std::lock_guard l(son->verrou);
                if (numero == son->demandes) {
                    // Without an audio device nothing is heard.
                    son->duree_ms = joue && ::waveOutGetNumDevs() > 0 ? std::optional<int>(s->duree_ms) : std::nullopt;
                    son->traitees = numero;
                }
            }
            son->signal.notify_all();
        }
    }
};

PlateformeWindows::PlateformeWindows(std::string dossier_executable, std::wstring nom_instance)
    : programme_(racine_media(dossier_executable))
    , lecteur_(point_de_montage(dossier_executable))
    , nom_instance_(std::move(nom_instance))
{
}

PlateformeWindows::~PlateformeWindows()
{
    if (son_) {
        {
            const std::lock_guard l(son_->verrou);
            son_->fin = true;
            son_->attente.reset();
        }
        son_->signal.notify_all();
        ::PlaySoundW(nullptr, nullptr, 0);
    }
    if (verrou_)
        ::CloseHandle(static_cast<HANDLE>(verrou_));
}

void PlateformeWindows::jouer_son(const std::string& chemin)
{
    if (!son_) {
        son_ = std::make_shared<Son>();
        // The thread keeps the state alive: a file being read from a disc that
        // never answers holds back neither this object's end nor the program's.
        std::thread(Son::boucle, son_).detach();
    }
    {
        const std::lock_guard l(son_->verrou);
        son_->attente = chemin;
        ++son_->demandes;
        son_->demande_a = Horloge::now();
        son_->duree_ms.reset();
    }
    son_->signal.notify_all();
}

void PlateformeWindows::attendre_son(int limite_ms)
{
    if (!son_)
        return;
    for (;;) {
        Horloge::time_point echeance;
        {
            const std::lock_guard l(son_->verrou);
            const bool traitee = son_->traitees == son_->demandes;
            if (traitee && !son_->duree_ms)
                return; // nothing to hear
            const int borne = traitee ? std::min(limite_ms, *son_->duree_ms + chargement_son_ms) : limite_ms;
            echeance = son_->demande_a + std::chrono::milliseconds(borne);
        }
        const auto reste = std::chrono::duration_cast<std::chrono::milliseconds>(echeance - Horloge::now()).count();
        if (reste <= 0)
            return;
        // Events and timers go on meanwhile; a request to quit is left for
        // the caller's own loop.
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, static_cast<DWORD>(std::min<long long>(reste, 10)),
                                    QS_ALLINPUT);
        MSG m;
        while (::PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {
            if (m.message == WM_QUIT) {
                ::PostQuitMessage(static_cast<int>(m.wParam));
                return;
            }
            ::TranslateMessage(&m);
            ::DispatchMessageW(&m);
        }
    }
}

void PlateformeWindows::ouvrir(const std::string& cible, const std::string& dossier_travail)
{
    const Ouverture ouverture = choisir_ouverture(cible);
    if (ouverture.genre == Ouverture::Rien)
        return;
    // The shell may hand the target to extensions that need COM on this
    // thread; a thread that already has it keeps its own.
    static thread_local const HRESULT com = ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
    (void)com;
    const std::wstring fichier = large(ouverture.cible);
    const std::wstring dossier = large(dossier_de_travail(dossier_travail));
    // Programs run, documents and folders open in their application, links in
    // the browser: the shell's default action, no command line, no argument.
    // A failure shows nothing.
    SHELLEXECUTEINFOW e{};
    e.cbSize = sizeof e;
    e.fMask = SEE_MASK_FLAG_NO_UI;
    e.hwnd = static_cast<HWND>(fenetre_);
    e.lpVerb = L"open";
    e.lpFile = fichier.c_str();
    e.lpDirectory = dossier.c_str();
    e.nShow = SW_SHOWNORMAL;
    ::ShellExecuteExW(&e);
}

Reponse PlateformeWindows::message(const std::string& texte, const std::string& titre, Icone icone,
                                   Boutons boutons)
{
    const std::wstring t = texte_de_message(texte);
    const std::wstring ti = titre_de_message(titre);
    // Before the window is shown the box has no owner: it comes to the front
    // by itself.
    UINT style = style_de_message(icone, boutons);
    if (!fenetre_)
        style |= MB_SETFOREGROUND;
    const int r = ::MessageBoxW(static_cast<HWND>(fenetre_), t.c_str(), ti.c_str(), style);
    if (boutons == Boutons::Ok)
        return Reponse::Ok;
    return r == IDYES ? Reponse::Oui : Reponse::Non;
}

bool PlateformeWindows::instance_precedente()
{
    // The first instance holds the named mutex for its whole life; a later
    // one finds it there. The system frees the name when its holder ends,
    // however it ends, so nothing stale is ever left.
    if (!verrou_ && !autre_instance_) {
        ::SetLastError(ERROR_SUCCESS);
        HANDLE h = ::CreateMutexW(nullptr, FALSE, nom_instance_.c_str());
        const DWORD erreur = ::GetLastError();
        if (h && erreur == ERROR_ALREADY_EXISTS) {
            ::CloseHandle(h);
            autre_instance_ = true;
        } else if (h) {
            verrou_ = h;
        } else {
            // A name held by an object of another kind or another user's:
            // taken, whatever it is.
            autre_instance_ = erreur == ERROR_ACCESS_DENIED || erreur == ERROR_INVALID_HANDLE;
        }
    }
    return autre_instance_;
}

void PlateformeWindows::rendre_instance()
{
    // The last handle closed, the name is free at once.
    if (verrou_)
        ::CloseHandle(static_cast<HANDLE>(verrou_));
    verrou_ = nullptr;
}

double PlateformeWindows::twips_par_pixel() const
{
    // The system's DPI: GetDpiForSystem from Windows 10 on, else the
    // screen's logical pixels per inch.
    UINT ppp = 0;
    if (HMODULE user32 = ::GetModuleHandleW(L"user32.dll")) {
        using GetDpiForSystemFn = UINT(WINAPI*)();
        if (auto f = reinterpret_cast<GetDpiForSystemFn>(
                reinterpret_cast<void*>(::GetProcAddress(user32, "GetDpiForSystem"))))
            ppp = f();
    }
    if (ppp == 0) {
        if (HDC ecran = ::GetDC(nullptr)) {
            ppp = static_cast<UINT>(std::max(0, ::GetDeviceCaps(ecran, LOGPIXELSX)));
            ::ReleaseDC(nullptr, ecran);
        }
    }
    return ppp > 0 ? twips_par_pouce / ppp : twips_par_pixel_de_conception;
}

TailleReelle PlateformeWindows::ecran_twips() const
{
    const double t = twips_par_pixel();
    return {::GetSystemMetrics(SM_CXSCREEN) * t, ::GetSystemMetrics(SM_CYSCREEN) * t};
}

bool PlateformeWindows::composition() const
{
    // From Windows 8 on the desktop is always composited; before, it may be
    // switched off.
    OSVERSIONINFOEXW v{};
    v.dwOSVersionInfoSize = sizeof v;
    v.dwMajorVersion = 6;
    v.dwMinorVersion = 2;
    DWORDLONG masque = 0;
    masque = ::VerSetConditionMask(masque, VER_MAJORVERSION, VER_GREATER_EQUAL);
    masque = ::VerSetConditionMask(masque, VER_MINORVERSION, VER_GREATER_EQUAL);
    if (::VerifyVersionInfoW(&v, VER_MAJORVERSION | VER_MINORVERSION, masque))
        return true;
    // The compositor's library is looked up rather than imported: a system
    // without it has no composition.
    HMODULE dwm = ::LoadLibraryExW(L"dwmapi.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    if (!dwm)
        return false;
    using DwmIsCompositionEnabledFn = HRESULT(WINAPI*)(BOOL*);
    BOOL active = FALSE;
    const auto f = reinterpret_cast<DwmIsCompositionEnabledFn>(
        reinterpret_cast<void*>(::GetProcAddress(dwm, "DwmIsCompositionEnabled")));
    const bool r = f && SUCCEEDED(f(&active)) && active;
    ::FreeLibrary(dwm);
    return r;
}

void PlateformeWindows::terminer_processus()
{
    ::ExitProcess(0);
}

} // namespace dalmor
