#include "windows/fenetre.h"

#include "art_windows.h"

#include "banners/banniere.h"
#include "catalogue/catalogue.h"
#include "demarrage/disposition.h"
#include "entree/minuteries.h"
#include "help/aide.h"
#include "parts/focus.h"
#include "parts/lecture.h"
#include "parts/routeur.h"
#include "shape/deplacement.h"
#include "shape/explorateur.h"
#include "state/sortie.h"
#include "state/touches.h"
#include "windows/gdi.h"
#include "windows/polices.h"
#include "platform/plateforme_windows.h"

#include <commctrl.h>
#include <windowsx.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace dalmor::windows {

using entree::controle_sous;
using entree::place_controle;
using entree::position_logique;

namespace {

constexpr wchar_t classe_fenetre[] = L"DalmorShapedform";
constexpr int id_liste = 100;
// Timers: the interface's three by their number, then the banner's frames.
constexpr UINT_PTR id_minuterie_base = 1;
constexpr UINT_PTR id_images_banniere = 10;
// A reader's action, carried out once its call has returned.
constexpr UINT message_activer = WM_APP + 1;
// Tells the readers which part has the focus, once the system has told them of the window.
constexpr UINT message_focus_lu = WM_APP + 2;

const COLORREF texte_liste = RGB(192, 255, 192);
const COLORREF fond_selection = RGB(0, 96, 0);
// Space left of an entry's text.
constexpr int retrait_entree = 2;

size_t n(Controle c) { return static_cast<size_t>(c); }

Fenetre* de(HWND h) { return reinterpret_cast<Fenetre*>(GetWindowLongPtrW(h, GWLP_USERDATA)); }

COLORREF couleur(const Couleur& c) { return RGB(c.r, c.g, c.b); }

// Device pixels per design pixel of the screen the window is on: per-monitor
// where the system tells it, else the system's.
double echelle_de(HWND h)
{
    using GetDpiForWindow_t = UINT(WINAPI*)(HWND);
    static const auto dpi_fenetre = reinterpret_cast<GetDpiForWindow_t>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"user32.dll"), "GetDpiForWindow")));
    UINT dpi = h && dpi_fenetre ? dpi_fenetre(h) : 0;
    if (dpi == 0) {
        const ContexteFenetre ecran(nullptr);
        dpi = static_cast<UINT>(GetDeviceCaps(ecran.get(), LOGPIXELSY));
    }
    return dpi > 0 ? dpi / 96.0 : 1.0;
}

// The system's pointer for each of the interface's shapes.
HCURSOR curseur(Pointeur p)
{
    LPCWSTR id = IDC_ARROW;
    switch (p) {
    case Pointeur::defaut: id = IDC_ARROW; break;
    case Pointeur::icone: id = MAKEINTRESOURCEW(32641); break; // IDC_ICON
    case Pointeur::attente: id = IDC_WAIT; break;
    case Pointeur::aide: id = IDC_HELP; break;
    }
    HCURSOR c = LoadCursorW(nullptr, id);
    return c ? c : LoadCursorW(nullptr, IDC_ARROW);
}

} // namespace

Fenetre::Fenetre(HINSTANCE instance, Plateforme& plateforme)
    : instance_(instance), ctx_{etat_, *this, plateforme, regions_, Reglages{}}
{
    ctx_.reglages.explorateur = R"(c:\program files\Zelvo\Explorateur\explorer.exe)";
    ctx_.reglages.dossier_explorateur = R"(c:\program files\zelvo\explorateur\)";
    visibles_ = entree::visibles_au_depart();
    for (const DefinitionControle& d : table_controles())
        if (d.legende)
            legendes_[n(d.id)] = d.legende;

    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    // Double-clicks are told apart: the second press of one is no new press.
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = &Fenetre::proc;
    wc.hInstance = instance;
    wc.hIcon = static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(art_windows::icone), IMAGE_ICON,
                                             GetSystemMetrics(SM_CXICON), GetSystemMetrics(SM_CYICON), 0));
    wc.hIconSm = static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(art_windows::icone), IMAGE_ICON,
                                               GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON), 0));
    wc.hCursor = nullptr; // set on every move: the skin's shape or a control's arrow
    wc.lpszClassName = classe_fenetre;
    RegisterClassExW(&wc);

    // A window of its own in the task bar, with no frame: the skin is all of it.
    hwnd_ = CreateWindowExW(WS_EX_APPWINDOW, classe_fenetre, L"Dalmor",
                            WS_POPUP | WS_CLIPCHILDREN | WS_MINIMIZEBOX | WS_SYSMENU, 0, 0, 800, 600, nullptr,
                            nullptr, instance, this);

    const DefinitionControle& dl = definition(Controle::List1);
    liste_ = CreateWindowExW(0, L"LISTBOX", L"",
                             WS_CHILD | WS_VSCROLL | LBS_NOTIFY | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS
                                 | (dl.visible ? WS_VISIBLE : 0),
                             0, 0, 10, 10, hwnd_, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id_liste)), instance,
                             nullptr);
    SetWindowLongPtrW(liste_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    proc_liste_systeme_ = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(liste_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Fenetre::proc_liste)));
    fond_liste_ = PinceauGdi(CreateSolidBrush(RGB(0, 0, 0)));
    banniere_ = std::make_unique<BanniereGdiplus>(hwnd_, id_images_banniere);

    INITCOMMONCONTROLSEX cc{sizeof cc, ICC_WIN95_CLASSES};
    InitCommonControlsEx(&cc);
    infobulles_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP,
                                  CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, hwnd_, nullptr,
                                  instance, nullptr);

    changer_echelle(echelle_de(hwnd_));

    for (const auto& m : table_minuteries()) {
        intervalles_[static_cast<size_t>(m.id)] = m.intervalle_ms;
        minuterie_activer(m.id, m.actif);
    }
    SetFocus(liste_);
}

Fenetre::~Fenetre()
{
    // The windows outlive this object (the system takes them down with the
    // process): a message that reaches them now, a reader's WM_GETOBJECT
    // during shutdown, must find no object behind them.
    if (liste_) {
        SetWindowLongPtrW(liste_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(proc_liste_systeme_));
        SetWindowLongPtrW(liste_, GWLP_USERDATA, 0);
        SendMessageW(liste_, WM_SETFONT, 0, FALSE);
    }
    if (hwnd_)
        SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
    if (acces_) {
        acces_->deconnecter();
        acces_->Release();
    }
    if (acces_liste_) {
        acces_liste_->deconnecter();
        acces_liste_->Release();
    }
}

template <typename F> void Fenetre::executer(F&& f)
{
    try {
        f();
    } catch (...) {
        // A handler that fails leaves the window as it is and the user is told nothing.
    }
    if (GetFocus() == hwnd_ && entree::focus_apres_evenement(focus_peau_, en_aide(etat_))) {
        const bool marque = marque_visible_;
        focaliser(Partie::liste);
        marque_visible_ = marque;
        maj_marque();
    }
    suivre_aide();
}

bool Fenetre::Form_Load(const Nombres& locale)
{
    bool ok = false;
    executer([&] { ok = dalmor::Form_Load(ctx_, locale); });
    return ok;
}

// ---- density ----

void Fenetre::changer_echelle(double echelle)
{
    echelle_ = echelle > 0 ? echelle : 1.0;
    charger_images();
    creer_polices();
    placer_liste();
    appliquer_region();
    InvalidateRect(hwnd_, nullptr, FALSE);
}

void Fenetre::charger_images()
{
    // The painted density nearest above the screen's, brought down to it.
    const int densite = echelle_ > 1.0 ? 1 : 0;
    auto taille = [this](int logique) { return static_cast<int>(std::lround(logique * echelle_)); };
    peau_ = Image(art_windows::peau[densite], taille(800), taille(600));
    for (const DefinitionControle& d : table_controles()) {
        const int id = art_windows::images[n(d.id)][densite];
        images_[n(d.id)] = id ? Image(id, taille(d.image_largeur), taille(d.image_hauteur)) : Image();
    }
    for (const DefinitionPartie& p : table_parties()) {
        const art_windows::Marque& m = art_windows::marques[static_cast<size_t>(p.id)];
        marques_[static_cast<size_t>(p.id)] =
            m.largeur > 0 ? Image(m.images[densite], taille(m.largeur), taille(m.hauteur)) : Image();
    }
}

void Fenetre::creer_polices()
{
    const int dpi = static_cast<int>(std::lround(96 * echelle_));
    // The new fonts are made before the old ones go: the list box holds its
    // font until it is given the next.
    std::array<PoliceGdi, nb_controles> nouvelles;
    for (const DefinitionControle& d : table_controles()) {
        if (d.genre != Genre::Etiquette && d.genre != Genre::Liste)
            continue;
        Police p = d.police.value_or(police_par_defaut);
        if (d.id == Controle::label_descriptif)
            p.points = points_descriptif;
        nouvelles[n(d.id)] = PoliceGdi(creer_police(p, dpi));
    }
    if (liste_)
        SendMessageW(liste_, WM_SETFONT, reinterpret_cast<WPARAM>(nouvelles[n(Controle::List1)].get()), FALSE);
    polices_ = std::move(nouvelles);
    if (liste_)
        SendMessageW(liste_, LB_SETITEMHEIGHT, 0, hauteur_ligne(liste_));
}

HFONT Fenetre::police_liste() const { return polices_[n(Controle::List1)].get(); }

// One row of the list: the height of its font.
LPARAM Fenetre::hauteur_ligne(HWND h) const
{
    ContexteFenetre dc(h);
    const Selection s(dc.get(), police_liste());
    TEXTMETRICW tm{};
    GetTextMetricsW(dc.get(), &tm);
    return std::max<LONG>(1, tm.tmHeight);
}

RECT Fenetre::en_appareil(const Rectangle& r) const
{
    auto a = [this](int v) { return static_cast<LONG>(std::lround(v * echelle_)); };
    return RECT{a(r.x), a(r.y), a(r.droite()), a(r.bas())};
}

void Fenetre::maj_infobulle(Controle c)
{
    const DefinitionControle& d = definition(c);
    if (!infobulles_ || !d.infobulle)
        return;
    const std::wstring texte = large(d.infobulle);
    TTTOOLINFOW t{};
    t.cbSize = sizeof t;
    t.uFlags = TTF_SUBCLASS;
    t.hwnd = hwnd_;
    t.uId = static_cast<UINT_PTR>(c) + 1;
    t.lpszText = const_cast<wchar_t*>(texte.c_str());
    // Each tool stays for the window's life, a hidden control's with no area:
    // Wine's tool tip, once a tool was taken out and another put in at its
    // place (the British flag after the French one), showed none there.
    t.rect = visibles_[n(c)] ? en_appareil(place_controle(c)) : RECT{};
    bool& ajoutee = infobulles_ajoutees_[n(c)];
    if (!ajoutee)
        ajoutee = SendMessageW(infobulles_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&t)) != FALSE;
    else
        SendMessageW(infobulles_, TTM_NEWTOOLRECTW, 0, reinterpret_cast<LPARAM>(&t));
}

void Fenetre::placer_liste()
{
    for (const DefinitionControle& d : table_controles())
        maj_infobulle(d.id);
    if (!liste_)
        return;
    const RECT r = en_appareil(place_controle(Controle::List1));
    SetWindowPos(liste_, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top, SWP_NOZORDER | SWP_NOACTIVATE);
    SetWindowPos(hwnd_, nullptr, 0, 0, static_cast<int>(std::lround(800 * echelle_)),
                 static_cast<int>(std::lround(600 * echelle_)), SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOMOVE);
}

void Fenetre::appliquer_region()
{
    if (!forme_ || !hwnd_)
        return;
    // The outline's rectangles at the screen's density.
    const std::vector<Rectangle>& rects = forme_->rectangles();
    std::vector<unsigned char> octets(sizeof(RGNDATAHEADER) + rects.size() * sizeof(RECT));
    auto* donnees = reinterpret_cast<RGNDATA*>(octets.data());
    donnees->rdh.dwSize = sizeof(RGNDATAHEADER);
    donnees->rdh.iType = RDH_RECTANGLES;
    donnees->rdh.nCount = static_cast<DWORD>(rects.size());
    donnees->rdh.nRgnSize = static_cast<DWORD>(rects.size() * sizeof(RECT));
    auto* sortie = reinterpret_cast<RECT*>(donnees->Buffer);
    RECT englobant{LONG_MAX, LONG_MAX, LONG_MIN, LONG_MIN};
    for (size_t i = 0; i < rects.size(); ++i) {
        sortie[i] = en_appareil(rects[i]);
        englobant.left = std::min(englobant.left, sortie[i].left);
        englobant.top = std::min(englobant.top, sortie[i].top);
        englobant.right = std::max(englobant.right, sortie[i].right);
        englobant.bottom = std::max(englobant.bottom, sortie[i].bottom);
    }
    donnees->rdh.rcBound = rects.empty() ? RECT{} : englobant;
    RegionGdi rgn(ExtCreateRegion(nullptr, static_cast<DWORD>(octets.size()), donnees));
    // The system owns the region once the window has it.
    if (rgn && SetWindowRgn(hwnd_, rgn.get(), TRUE))
        rgn.lacher();
}

void Fenetre::invalider(const Rectangle& r)
{
    RECT a = en_appareil(r);
    InflateRect(&a, 1, 1);
    InvalidateRect(hwnd_, &a, FALSE);
}

// ---- Vue ----

void Fenetre::disposer(double)
{
    // Every control keeps its design pixels; only the list is a window of its own.
    placer_liste();
}

void Fenetre::montrer(Controle c, bool visible)
{
    bool& v = visibles_[n(c)];
    if (v == visible)
        return;
    v = visible;
    if (c == Controle::List1)
        ShowWindow(liste_, visible ? SW_SHOWNA : SW_HIDE);
    maj_infobulle(c);
    invalider(place_controle(c));
}

bool Fenetre::est_visible(Controle c) const { return visibles_[n(c)]; }

void Fenetre::legende(Controle c, const std::string& texte)
{
    if (legendes_[n(c)] == texte)
        return;
    legendes_[n(c)] = texte;
    if (definition(c).genre == Genre::Etiquette)
        invalider(place_controle(c));
}

std::string Fenetre::legende(Controle c) const
{
    return definition(c).genre == Genre::Etiquette ? legendes_[n(c)] : std::string();
}

void Fenetre::liste_vider()
{
    // Help mode empties the list on every pointer move: an empty list is left as it is.
    if (SendMessageW(liste_, LB_GETCOUNT, 0, 0) == 0)
        return;
    SendMessageW(liste_, LB_RESETCONTENT, 0, 0);
}

void Fenetre::liste_ajouter(const std::string& entree)
{
    const std::wstring texte = large(entree);
    SendMessageW(liste_, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(texte.c_str()));
}

void Fenetre::liste_choisir(int rang)
{
    // The box tells nobody of a choice made by the program; a reader in the
    // list hears the entry.
    SendMessageW(liste_, LB_SETCURSEL, static_cast<WPARAM>(rang), 0);
    signaler_entree(liste_, false);
}

void Fenetre::liste_focus()
{
    SetFocus(liste_);
}

void Fenetre::minuterie_activer(Minuterie t, bool actif)
{
    const size_t i = static_cast<size_t>(t);
    actives_[i] = actif;
    const UINT_PTR id = id_minuterie_base + i;
    // (Re)starts the count.
    if (entree::minuterie_compte(actif, intervalles_[i]))
        SetTimer(hwnd_, id, static_cast<UINT>(intervalles_[i]), nullptr);
    else
        KillTimer(hwnd_, id);
}

bool Fenetre::minuterie_active(Minuterie t) const { return actives_[static_cast<size_t>(t)]; }

void Fenetre::minuterie_intervalle(Minuterie t, int ms)
{
    const size_t i = static_cast<size_t>(t);
    intervalles_[i] = ms;
    minuterie_activer(t, actives_[i]);
}

int Fenetre::minuterie_intervalle(Minuterie t) const { return intervalles_[static_cast<size_t>(t)]; }

void Fenetre::pointeur(Pointeur forme)
{
    pointeur_ = forme;
    // Shown at once when the pointer is over the bare skin.
    POINT p;
    if (GetCursorPos(&p) && WindowFromPoint(p) == hwnd_) {
        ScreenToClient(hwnd_, &p);
        const Position l = position_logique(p.x, p.y, echelle_);
        if (!controle_sous({static_cast<int>(l.x), static_cast<int>(l.y)}, visibles_))
            SetCursor(curseur(pointeur_));
    }
}

void Fenetre::fenetre_appliquer_forme(const Region& forme)
{
    forme_ = forme;
    appliquer_region();
}

void Fenetre::fenetre_montrer()
{
    // Centred on the screen's work area; on a screen too small for it, its
    // top-left corner stays on screen so that the user can still drag it.
    RECT fenetre{};
    GetWindowRect(hwnd_, &fenetre);
    MONITORINFO mi{};
    mi.cbSize = sizeof mi;
    GetMonitorInfoW(MonitorFromWindow(hwnd_, MONITOR_DEFAULTTOPRIMARY), &mi);
    const RECT& dispo = mi.rcWork;
    const int l = fenetre.right - fenetre.left;
    const int h = fenetre.bottom - fenetre.top;
    const int x = std::max<int>(dispo.left, dispo.left + (dispo.right - dispo.left - l) / 2);
    const int y = std::max<int>(dispo.top, dispo.top + (dispo.bottom - dispo.top - h) / 2);
    SetWindowPos(hwnd_, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    POINT pointeur;
    if (GetCursorPos(&pointeur))
        souris_.pointeur_immobile(Point{pointeur.x, pointeur.y});
    ShowWindow(hwnd_, SW_SHOW);
    // The density of the screen it opened on.
    if (const double e = echelle_de(hwnd_); e != echelle_)
        changer_echelle(e);
    SetForegroundWindow(hwnd_);
    UpdateWindow(hwnd_);
    SetFocus(focus_sur_liste_ || !focus_peau_ ? liste_ : hwnd_);
}

void Fenetre::fenetre_cacher() { ShowWindow(hwnd_, SW_HIDE); }

void Fenetre::fenetre_minimiser() { ShowWindow(hwnd_, SW_MINIMIZE); }

void Fenetre::fenetre_fermer() { SendMessageW(hwnd_, WM_CLOSE, 0, 0); }

void Fenetre::deplacer_fenetre()
{
    // The system's move only while the pressing button is still held: a quick
    // click is often over before its press is handled, and a window manager's
    // move would then wait for the next release. The system's move follows
    // the left button only; for another, the window follows the pointer itself.
    switch (choisir_deplacement(bouton_appui_, boutons_tenus())) {
    case Deplacement::Aucun:
        return;
    case Deplacement::Gestionnaire: {
        POINT p{};
        GetCursorPos(&p);
        ReleaseCapture();
        SendMessageW(hwnd_, WM_NCLBUTTONDOWN, HTCAPTION, MAKELPARAM(p.x, p.y));
        return;
    }
    case Deplacement::Suivi:
        souris_.suivre(Point{prise_.x, prise_.y});
        SetCapture(hwnd_);
        return;
    }
}

void Fenetre::banniere(const std::string& chemin)
{
    const bool presente = banniere_->afficher(chemin);
    banniere_->suspendre(IsIconic(hwnd_) || !IsWindowVisible(hwnd_));
    banniere_presente_ = presente;
    invalider(place_controle(Controle::Picture8));
}

// ---- painting ----

void Fenetre::peindre(HDC dc, const RECT& zone)
{
    const int l = zone.right - zone.left;
    const int h = zone.bottom - zone.top;
    if (l <= 0 || h <= 0)
        return;
    // Drawn off screen, then copied: no flicker while the banner plays.
    const ContexteMemoire memoire(dc);
    const BitmapGdi bmp(CreateCompatibleBitmap(dc, l, h));
    const Selection choisi(memoire.get(), bmp.get());
    const HDC mem = memoire.get();
    SetViewportOrgEx(mem, -zone.left, -zone.top, nullptr);
    FillRect(mem, &zone, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    peau_.dessiner(mem, 0, 0, peau_.largeur(), peau_.hauteur());
    for (const DefinitionControle& d : table_controles())
        peindre_controle(mem, d);
    if (marque_peinte_) {
        const art_windows::Marque& m = art_windows::marques[static_cast<size_t>(*marque_peinte_)];
        const RECT r = en_appareil(Rectangle{m.gauche, m.haut, m.largeur, m.hauteur});
        marques_[static_cast<size_t>(*marque_peinte_)].dessiner(mem, r.left, r.top, r.right - r.left,
                                                               r.bottom - r.top);
    }
    SetViewportOrgEx(mem, 0, 0, nullptr);
    BitBlt(dc, zone.left, zone.top, l, h, mem, 0, 0, SRCCOPY);
}

void Fenetre::peindre_controle(HDC dc, const DefinitionControle& d)
{
    for (std::optional<Controle> k = d.id; k; k = definition(*k).conteneur)
        if (!visibles_[n(*k)])
            return;
    const RECT r = en_appareil(place_controle(d.id));
    switch (d.genre) {
    case Genre::Image: {
        // The strip's boxes show their colours only under a banner; without
        // one the skin's own window for the banners shows.
        if (banniere_presente_ && (d.id == Controle::Picture8 || d.id == Controle::Picture9)) {
            const COLORREF c = d.id == Controle::Picture8 && d.couleur ? couleur(*d.couleur) : GetSysColor(COLOR_BTNFACE);
            const PinceauGdi b(CreateSolidBrush(c));
            FillRect(dc, &r, b.get());
        }
        // The picture at the box's corner, cut by the box.
        images_[n(d.id)].dessiner(dc, r.left, r.top, r.right - r.left, r.bottom - r.top);
        return;
    }
    case Genre::Etiquette: {
        const std::wstring texte = large(legendes_[n(d.id)]);
        if (texte.empty())
            return;
        RECT t = r;
        // Text wraps within what the container shows of the label.
        t.right -= static_cast<LONG>(std::lround(debord_droit(d) * echelle_));
        const int sauve = SaveDC(dc);
        IntersectClipRect(dc, r.left, r.top, r.right, r.bottom);
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, d.couleur ? couleur(*d.couleur) : RGB(0, 0, 0));
        SelectObject(dc, polices_[n(d.id)].get());
        DrawTextW(dc, texte.c_str(), static_cast<int>(texte.size()), &t,
                  DT_CENTER | DT_TOP | DT_WORDBREAK | DT_NOPREFIX | DT_EDITCONTROL);
        RestoreDC(dc, sauve);
        return;
    }
    case Genre::Animation: {
        if (!banniere_presente_)
            return;
        // At its place in the strip, which cuts it.
        const DefinitionControle& dg = definition(Controle::Gif89a1);
        const Rectangle strip = place_controle(Controle::Picture8);
        const double x = strip.x + dg.gauche / static_cast<double>(twips_par_pixel_design);
        const double y = strip.y + dg.haut / static_cast<double>(twips_par_pixel_design);
        banniere_->dessiner(dc, static_cast<int>(std::lround(x * echelle_)), static_cast<int>(std::lround(y * echelle_)),
                            echelle_, r);
        return;
    }
    case Genre::Liste:
        return; // a window of its own
    }
}

// ---- the list ----

void Fenetre::dessiner_liste(const DRAWITEMSTRUCT& d)
{
    HDC dc = d.hDC;
    RECT r = d.rcItem;
    if (d.itemID == static_cast<UINT>(-1)) {
        FillRect(dc, &r, fond_liste_.get());
        return;
    }
    const bool choisie = (d.itemState & ODS_SELECTED) != 0;
    const PinceauGdi fond(choisie ? CreateSolidBrush(fond_selection) : nullptr);
    FillRect(dc, &r, choisie ? fond.get() : fond_liste_.get());
    const LRESULT longueur = SendMessageW(liste_, LB_GETTEXTLEN, d.itemID, 0);
    if (longueur > 0) {
        std::wstring texte(static_cast<size_t>(longueur) + 1, L'\0');
        SendMessageW(liste_, LB_GETTEXT, d.itemID, reinterpret_cast<LPARAM>(texte.data()));
        texte.resize(static_cast<size_t>(longueur));
        SetBkMode(dc, TRANSPARENT);
        SetTextColor(dc, choisie ? RGB(255, 255, 255) : texte_liste);
        const Selection police(dc, police_liste());
        // Whole, from the same place, cut by the box rather than shortened.
        r.left += static_cast<LONG>(std::lround(retrait_entree * echelle_));
        DrawTextW(dc, texte.c_str(), static_cast<int>(texte.size()), &r,
                  DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    }
}

LRESULT CALLBACK Fenetre::proc_liste(HWND h, UINT m, WPARAM w, LPARAM l)
{
    Fenetre* f = de(h);
    return f ? f->message_liste(m, w, l) : DefWindowProcW(h, m, w, l);
}

LRESULT Fenetre::message_liste(UINT m, WPARAM w, LPARAM l)
{
    switch (m) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN: return touche_liste(m, w, l);
    case WM_KEYUP:
    case WM_SYSKEYUP: return sur_touche_relachee(m, w, l);
    case WM_CHAR:
    case WM_SYSCHAR:
        // Enter, Esc, Tab and Ctrl+Space are the interface's; the box would beep or search.
        if (m == WM_SYSCHAR || w == L'\r' || w == 27 || w == L'\t' || (w == L' ' && GetKeyState(VK_CONTROL) < 0))
            return 0;
        break;
    case WM_PAINT:
        if (peindre_liste_vide())
            return 0;
        break;
    case WM_MOUSEMOVE:
        executer([&] { survol_controle(ctx_, Controle::List1); });
        break;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        cacher_marque();
        // Below the entries: the box takes the focus, the highlight stays;
        // a double-click there is still the list's.
        if (sous_les_entrees(l)) {
            SetFocus(liste_);
            if (m == WM_LBUTTONDBLCLK)
                executer([&] { List1_DblClick(ctx_); });
            return 0;
        }
        break;
    // The right and middle buttons do nothing in the box.
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
    case WM_MBUTTONDBLCLK:
        cacher_marque();
        return 0;
    case WM_GETOBJECT:
        if (const LRESULT r = objet_accessible(liste_, w, l))
            return r;
        break;
    case WM_SETFOCUS:
    case WM_KILLFOCUS: return focus_liste(m, w, l);
    default:
        break;
    }
    return CallWindowProcW(proc_liste_systeme_, liste_, m, w, l);
}

LRESULT Fenetre::touche_liste(UINT m, WPARAM w, LPARAM l)
{
    if (touche_message(w, l, true) || m == WM_SYSKEYDOWN)
        return 0;
    return CallWindowProcW(proc_liste_systeme_, liste_, m, w, l);
}

// Empty, the box is its black screen, with no focus frame on a row that is not there.
bool Fenetre::peindre_liste_vide()
{
    if (SendMessageW(liste_, LB_GETCOUNT, 0, 0) != 0)
        return false;
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(liste_, &ps);
    FillRect(dc, &ps.rcPaint, fond_liste_.get());
    EndPaint(liste_, &ps);
    return true;
}

LRESULT Fenetre::focus_liste(UINT m, WPARAM w, LPARAM l)
{
    const LRESULT r = CallWindowProcW(proc_liste_systeme_, liste_, m, w, l);
    if (m == WM_SETFOCUS) {
        focus_sur_liste_ = true;
        signaler_entree(liste_, false);
    } else {
        focus_perdu(reinterpret_cast<HWND>(w));
    }
    if (SendMessageW(liste_, LB_GETCOUNT, 0, 0) == 0)
        InvalidateRect(liste_, nullptr, TRUE);
    maj_marque();
    return r;
}

// ---- keyboard and focus ----

bool Fenetre::touche_message(WPARAM w, LPARAM l, bool depuis_liste)
{
    const int code = entree::code_touche(static_cast<unsigned>(w));
    const int shift =
        entree::bits_maj(GetKeyState(VK_SHIFT) < 0, GetKeyState(VK_CONTROL) < 0, GetKeyState(VK_MENU) < 0);
    const std::optional<Partie> focus = depuis_liste ? std::optional<Partie>(Partie::liste) : partie_focalisee();
    const entree::ActionsTouche a = clavier_.appui(code, shift, focus, entree::deja_enfoncee(l));
    // What a launch by this key opens, told once it is done.
    const std::string ouvert = focus && (a.liste || a.partie) ? annonce_touche(ctx_, *focus, code, shift) : std::string();
    entree::SuiteTouche suite;
    executer([&] { suite = entree::repondre_touche(ctx_, a, code, shift, focus); });
    annoncer(ouvert);
    if (suite.fermer) {
        fermer();
        return true;
    }
    if (suite.focus)
        focaliser(*suite.focus);
    if (suite.cachee_a_la_liste)
        return true;
    // A list just filled has no current entry: the first move goes where
    // the key says (the box would move on from its caret, on the first).
    if (depuis_liste && a.liste && SendMessageW(liste_, LB_GETCURSEL, 0, 0) < 0) {
        const auto nombre = static_cast<int>(SendMessageW(liste_, LB_GETCOUNT, 0, 0));
        if (const std::optional<int> rang = entree::entree_sans_courante(code, shift, nombre)) {
            SendMessageW(liste_, LB_SETCURSEL, static_cast<WPARAM>(*rang), 0);
            executer([&] { List1_Click(ctx_, *rang); });
            return true;
        }
    }
    return false;
}

LRESULT Fenetre::sur_touche_relachee(UINT m, WPARAM w, LPARAM l)
{
    clavier_.relache(entree::code_touche(static_cast<unsigned>(w)));
    if (GetFocus() == liste_)
        return CallWindowProcW(proc_liste_systeme_, liste_, m, w, l);
    return DefWindowProcW(hwnd_, m, w, l);
}

void Fenetre::focus_perdu(HWND vers)
{
    if (vers != hwnd_ && vers != liste_)
        clavier_.oublier();
}

bool Fenetre::sous_les_entrees(LPARAM l) const
{
    // The box answers with the nearest entry, even below the last one: the
    // point must lie on that entry's row.
    const LRESULT r = SendMessageW(liste_, LB_ITEMFROMPOINT, 0, l);
    const auto rang = static_cast<int>(LOWORD(r));
    RECT ligne{};
    const POINT p{GET_X_LPARAM(l), GET_Y_LPARAM(l)};
    const bool sur_entree = HIWORD(r) == 0
                            && SendMessageW(liste_, LB_GETITEMRECT, static_cast<WPARAM>(rang),
                                            reinterpret_cast<LPARAM>(&ligne))
                                   != LB_ERR
                            && PtInRect(&ligne, p);
    return !entree::appui_pour_la_liste(sur_entree ? std::optional<int>(rang) : std::nullopt);
}

std::optional<Partie> Fenetre::partie_focalisee() const
{
    const HWND f = GetFocus();
    if (f == liste_)
        return Partie::liste;
    if (f == hwnd_ && focus_peau_)
        return focus_peau_;
    return std::nullopt;
}

void Fenetre::focaliser(Partie p)
{
    marque_visible_ = true;
    if (p == Partie::liste) {
        SetFocus(liste_);
    } else {
        focus_peau_ = p;
        focus_sur_liste_ = false;
        SetFocus(hwnd_);
    }
    maj_marque();
    // Readers follow the focus over the parts of the skin; the list tells
    // them itself, as it takes the focus.
    if (p != Partie::liste)
        NotifyWinEvent(EVENT_OBJECT_FOCUS, hwnd_, OBJID_CLIENT, id_acces(ctx_, p));
    executer([&] { survol_clavier(ctx_, p); });
    annoncer(annonce_focus(ctx_, p));
}

RECT Fenetre::sur_ecran(const Rectangle& r) const
{
    RECT e = en_appareil(r);
    MapWindowPoints(hwnd_, nullptr, reinterpret_cast<POINT*>(&e), 2);
    return e;
}

Point Fenetre::en_design(POINT ecran) const
{
    ScreenToClient(hwnd_, &ecran);
    const Position l = position_logique(ecran.x, ecran.y, echelle_);
    return {static_cast<int>(l.x), static_cast<int>(l.y)};
}

void Fenetre::activer_plus_tard(Partie p) { PostMessageW(hwnd_, message_activer, static_cast<WPARAM>(p), 0); }

void Fenetre::maj_marque()
{
    const std::optional<Partie> voulue = marque_visible_ ? partie_focalisee() : std::nullopt;
    if (voulue == marque_peinte_)
        return;
    for (const std::optional<Partie>& p : {marque_peinte_, voulue})
        if (p) {
            const art_windows::Marque& m = art_windows::marques[static_cast<size_t>(*p)];
            invalider(Rectangle{m.gauche, m.haut, m.largeur, m.hauteur});
        }
    marque_peinte_ = voulue;
}

void Fenetre::cacher_marque()
{
    if (!marque_visible_)
        return;
    marque_visible_ = false;
    maj_marque();
}

// ---- pointer ----

Position Fenetre::position(LPARAM l) const { return position_logique(GET_X_LPARAM(l), GET_Y_LPARAM(l), echelle_); }


BoutonsTenus Fenetre::boutons_tenus() const
{
    // The keys of the physical buttons; the logical left one is the right
    // one for a left-handed user.
    const bool inverses = GetSystemMetrics(SM_SWAPBUTTON) != 0;
    BoutonsTenus r;
    if (GetAsyncKeyState(inverses ? VK_RBUTTON : VK_LBUTTON) < 0)
        r = r | Bouton::Gauche;
    if (GetAsyncKeyState(inverses ? VK_LBUTTON : VK_RBUTTON) < 0)
        r = r | Bouton::Droit;
    if (GetAsyncKeyState(VK_MBUTTON) < 0)
        r = r | Bouton::Milieu;
    return r;
}

void Fenetre::souris(const ActionSouris& a)
{
    bool fait = true;
    executer([&] { fait = entree::repondre_souris(ctx_, a); });
    if (!fait)
        SetWindowPos(hwnd_, nullptr, a.coin.x, a.coin.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Fenetre::appui(Bouton b, LPARAM l, bool double_clic)
{
    cacher_marque();
    prise_ = POINT{GET_X_LPARAM(l), GET_Y_LPARAM(l)};
    const ActionSouris a = souris_.appui(b, position(l), double_clic, visibles_);
    if (souris_.capture())
        SetCapture(hwnd_); // the control keeps the pointer until the release
    bouton_appui_ = b;
    souris(a);
    bouton_appui_ = Bouton::Aucun;
}

void Fenetre::relache(Bouton b, LPARAM l)
{
    const bool suivait = souris_.suit();
    const ActionSouris a = souris_.relache(b, position(l));
    if ((suivait || !souris_.capture()) && GetCapture() == hwnd_)
        ReleaseCapture();
    souris(a);
}

void Fenetre::fermer()
{
    if (!fermee_)
        SendMessageW(hwnd_, WM_CLOSE, 0, 0);
}

// ---- messages ----

LRESULT CALLBACK Fenetre::proc(HWND h, UINT m, WPARAM w, LPARAM l)
{
    if (m == WM_NCCREATE) {
        auto* cs = reinterpret_cast<CREATESTRUCTW*>(l);
        auto* f = static_cast<Fenetre*>(cs->lpCreateParams);
        f->hwnd_ = h;
        SetWindowLongPtrW(h, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(f));
    }
    Fenetre* f = de(h);
    return f ? f->message(m, w, l) : DefWindowProcW(h, m, w, l);
}

LRESULT Fenetre::message(UINT m, WPARAM w, LPARAM l)
{
    switch (m) {
    case WM_ERASEBKGND: return 1;
    case WM_PAINT: return sur_peinture();
    case WM_SETCURSOR: return sur_curseur(w, l);
    case WM_MOUSEMOVE: return sur_mouvement(l);
    case WM_MOUSELEAVE: return sur_sortie_pointeur();
    case WM_LBUTTONDOWN: appui(Bouton::Gauche, l, false); return 0;
    case WM_RBUTTONDOWN: appui(Bouton::Droit, l, false); return 0;
    case WM_MBUTTONDOWN: appui(Bouton::Milieu, l, false); return 0;
    case WM_LBUTTONDBLCLK: appui(Bouton::Gauche, l, true); return 0;
    case WM_RBUTTONDBLCLK: appui(Bouton::Droit, l, true); return 0;
    case WM_MBUTTONDBLCLK: appui(Bouton::Milieu, l, true); return 0;
    case WM_LBUTTONUP: relache(Bouton::Gauche, l); return 0;
    case WM_RBUTTONUP: relache(Bouton::Droit, l); return 0;
    case WM_MBUTTONUP: relache(Bouton::Milieu, l); return 0;
    case WM_CAPTURECHANGED: return sur_perte_capture(l);
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN: touche_message(w, l, false); return 0;
    case WM_KEYUP:
    case WM_SYSKEYUP: return sur_touche_relachee(m, w, l);
    case WM_SYSCHAR:
    case WM_CHAR: return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS: return sur_focus(m, w);
    case WM_ACTIVATE: return sur_activation(w, l);
    case WM_SIZE:
    case WM_SHOWWINDOW: return sur_taille_ou_visibilite(m, w, l);
    case WM_TIMER: return sur_minuterie(w, l);
    case WM_MEASUREITEM: return sur_mesure_entree(w, l);
    case WM_DRAWITEM: return sur_dessin_entree(w, l);
    case WM_CTLCOLORLISTBOX:
        SetBkColor(reinterpret_cast<HDC>(w), RGB(0, 0, 0));
        return reinterpret_cast<LRESULT>(fond_liste_.get());
    case WM_COMMAND: return sur_commande(w, l);
    case WM_DPICHANGED: return sur_densite(w, l);
    case WM_GETOBJECT:
        if (const LRESULT r = objet_accessible(hwnd_, w, l))
            return r;
        return DefWindowProcW(hwnd_, m, w, l);
    case message_activer:
        if (w < static_cast<WPARAM>(nb_parties)) {
            const std::string ouvert = annonce_activation(ctx_, static_cast<Partie>(w));
            executer([&] { activer(ctx_, static_cast<Partie>(w)); });
            annoncer(ouvert);
        }
        return 0;
    case message_focus_lu:
        signaler_focus();
        return 0;
    case WM_CLOSE: return sur_fermeture();
    default: return DefWindowProcW(hwnd_, m, w, l);
    }
}

LRESULT Fenetre::sur_peinture()
{
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd_, &ps);
    peindre(dc, ps.rcPaint);
    EndPaint(hwnd_, &ps);
    return 0;
}

LRESULT Fenetre::sur_curseur(WPARAM w, LPARAM l)
{
    // Over a control its arrow, over the bare skin the window's shape.
    if (reinterpret_cast<HWND>(w) != hwnd_ || LOWORD(l) != HTCLIENT)
        return DefWindowProcW(hwnd_, WM_SETCURSOR, w, l);
    POINT p;
    GetCursorPos(&p);
    ScreenToClient(hwnd_, &p);
    const Position q = position_logique(p.x, p.y, echelle_);
    const bool controle = controle_sous({static_cast<int>(q.x), static_cast<int>(q.y)}, visibles_).has_value();
    SetCursor(controle ? LoadCursorW(nullptr, IDC_ARROW) : curseur(pointeur_));
    return TRUE;
}

LRESULT Fenetre::sur_mouvement(LPARAM l)
{
    if (!suivi_souris_) {
        TRACKMOUSEEVENT t{sizeof t, TME_LEAVE, hwnd_, 0};
        suivi_souris_ = TrackMouseEvent(&t) != FALSE;
    }
    POINT ecran{GET_X_LPARAM(l), GET_Y_LPARAM(l)};
    ClientToScreen(hwnd_, &ecran);
    souris(souris_.mouvement(position(l), Point{ecran.x, ecran.y}, boutons_tenus(), visibles_));
    return 0;
}

LRESULT Fenetre::sur_sortie_pointeur()
{
    suivi_souris_ = false;
    // Onto the list, which lies on the window, is no leaving.
    POINT p;
    GetCursorPos(&p);
    const HWND sous = WindowFromPoint(p);
    if (sous != liste_ && sous != hwnd_)
        executer([&] { pointeur_sorti(ctx_); });
    return 0;
}

LRESULT Fenetre::sur_perte_capture(LPARAM l)
{
    if (reinterpret_cast<HWND>(l) != hwnd_ && (souris_.capture() || souris_.suit()))
        souris_.abandonner();
    return 0;
}

LRESULT Fenetre::sur_focus(UINT m, WPARAM w)
{
    if (m == WM_KILLFOCUS)
        focus_perdu(reinterpret_cast<HWND>(w));
    maj_marque();
    return 0;
}

LRESULT Fenetre::sur_activation(WPARAM w, LPARAM l)
{
    // Back to where the focus was: the list, or the part of the skin.
    if (LOWORD(w) != WA_INACTIVE && !HIWORD(w)) {
        SetFocus(focus_sur_liste_ || !focus_peau_ ? liste_ : hwnd_);
        // After the system's own event for the window (a question box
        // closed, another window left): the readers land on the part.
        PostMessageW(hwnd_, message_focus_lu, 0, 0);
        return 0;
    }
    return DefWindowProcW(hwnd_, WM_ACTIVATE, w, l);
}

LRESULT Fenetre::sur_taille_ou_visibilite(UINT m, WPARAM w, LPARAM l)
{
    // Minimised or hidden: nothing to animate, nothing to spend.
    if (banniere_)
        banniere_->suspendre(m == WM_SIZE ? w == SIZE_MINIMIZED : !w || IsIconic(hwnd_));
    return DefWindowProcW(hwnd_, m, w, l);
}

LRESULT Fenetre::sur_minuterie(WPARAM w, LPARAM l)
{
    if (w == id_images_banniere) {
        if (banniere_->avancer())
            invalider(place_controle(Controle::Picture8));
        return 0;
    }
    if (w >= id_minuterie_base && w < id_minuterie_base + nb_minuteries) {
        const auto t = static_cast<Minuterie>(w - id_minuterie_base);
        executer([&] { entree::minuterie_ecoulee(ctx_, t); });
        return 0;
    }
    return DefWindowProcW(hwnd_, WM_TIMER, w, l);
}

LRESULT Fenetre::sur_mesure_entree(WPARAM w, LPARAM l)
{
    if (w != id_liste)
        return DefWindowProcW(hwnd_, WM_MEASUREITEM, w, l);
    reinterpret_cast<MEASUREITEMSTRUCT*>(l)->itemHeight = static_cast<UINT>(hauteur_ligne(hwnd_));
    return TRUE;
}

LRESULT Fenetre::sur_dessin_entree(WPARAM w, LPARAM l)
{
    if (w != id_liste)
        return DefWindowProcW(hwnd_, WM_DRAWITEM, w, l);
    dessiner_liste(*reinterpret_cast<DRAWITEMSTRUCT*>(l));
    return TRUE;
}

LRESULT Fenetre::sur_commande(WPARAM w, LPARAM l)
{
    if (LOWORD(w) != id_liste)
        return DefWindowProcW(hwnd_, WM_COMMAND, w, l);
    if (HIWORD(w) == LBN_SELCHANGE) {
        const auto rang = static_cast<int>(SendMessageW(liste_, LB_GETCURSEL, 0, 0));
        if (rang >= 0)
            executer([&] { List1_Click(ctx_, rang); });
        signaler_entree(liste_, true);
    } else if (HIWORD(w) == LBN_DBLCLK) {
        executer([&] { List1_DblClick(ctx_); });
    }
    return 0;
}

LRESULT Fenetre::sur_densite(WPARAM w, LPARAM l)
{
    changer_echelle(HIWORD(w) / 96.0);
    const RECT* r = reinterpret_cast<const RECT*>(l);
    SetWindowPos(hwnd_, nullptr, r->left, r->top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    return 0;
}

// ---- screen readers ----

LRESULT Fenetre::objet_accessible(HWND h, WPARAM w, LPARAM l)
{
    if (static_cast<LONG>(l) != OBJID_CLIENT)
        return 0;
    if (h == liste_) {
        if (!acces_liste_)
            acces_liste_ = new AccesListe(*this);
        return LresultFromObject(__uuidof(IAccessible), w, acces_liste_);
    }
    if (!acces_)
        acces_ = new AccesFenetre(*this);
    return LresultFromObject(__uuidof(IAccessible), w, acces_);
}

LRESULT Fenetre::sur_fermeture()
{
    // Alt+F4 (the key handlers ran the exit steps, the cue plays out) or a
    // close asked by the system (silent): the window unloads and the program
    // ends. The window is left for the system to take down with the process,
    // which is quicker.
    if (!fermee_) {
        fermee_ = true;
        executer([&] { fermeture_par_le_systeme(ctx_); });
        ShowWindow(hwnd_, SW_HIDE);
        PostQuitMessage(0);
    }
    return 0;
}

void Fenetre::annoncer(const std::string& texte)
{
    if (texte.empty())
        return;
    annonce_ = texte;
    NotifyWinEvent(EVENT_OBJECT_NAMECHANGE, hwnd_, OBJID_CLIENT, id_annonce);
    NotifyWinEvent(EVENT_SYSTEM_ALERT, hwnd_, OBJID_CLIENT, id_annonce);
}

void Fenetre::suivre_aide()
{
    const bool aide = en_aide(etat_);
    if (aide == aide_lue_)
        return;
    aide_lue_ = aide;
    NotifyWinEvent(EVENT_OBJECT_STATECHANGE, hwnd_, OBJID_CLIENT, id_acces(ctx_, Partie::aide));
    annoncer(annonce_aide(ctx_));
}

void Fenetre::signaler_focus()
{
    const std::optional<Partie> p = partie_focalisee();
    if (p == Partie::liste)
        signaler_entree(liste_, false);
    else if (p)
        NotifyWinEvent(EVENT_OBJECT_FOCUS, hwnd_, OBJID_CLIENT, id_acces(ctx_, *p));
}

} // namespace dalmor::windows
