// A screen reader's view of DALMOR.EXE through Active Accessibility, from
// another process as a reader sees it, with a WinEvent hook that records
// what a reader would hear (focus, selection, name and state changes,
// alerts). It reads every part in the reading order, the list's entries,
// then walks: the WEB sector's action (the list fills with the Internet
// category and takes the focus), Down in the list, F1, Tab in help mode, Esc,
// Tab to the lens, its question answered No, and Shift+Tab back to the list. With an
// argument, the list must first show that category (what the pointer chose
// before). Prints what it reads and hears; exits 0 when all held.

#include <windows.h>
#include <oleacc.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

int fautes = 0;

void faute(const std::string& quoi)
{
    std::printf("FAULT: %s\n", quoi.c_str());
    ++fautes;
}

std::string texte(BSTR b)
{
    if (!b)
        return {};
    char t[2048] = {};
    WideCharToMultiByte(CP_UTF8, 0, b, -1, t, sizeof t - 1, nullptr, nullptr);
    SysFreeString(b);
    return t;
}

VARIANT id(long i)
{
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_I4;
    v.lVal = i;
    return v;
}

std::string nom(IAccessible* a, long i)
{
    BSTR b = nullptr;
    a->get_accName(id(i), &b);
    return texte(b);
}

std::string description(IAccessible* a, long i)
{
    BSTR b = nullptr;
    a->get_accDescription(id(i), &b);
    return texte(b);
}

long role(IAccessible* a, long i)
{
    VARIANT r;
    VariantInit(&r);
    a->get_accRole(id(i), &r);
    return r.vt == VT_I4 ? r.lVal : 0;
}

// ---- what a reader hears

struct Entendu {
    DWORD evenement;
    std::string nom;
    long role;
};
std::vector<Entendu> entendus;
DWORD processus = 0;

const char* nom_evenement(DWORD e)
{
    switch (e) {
    case EVENT_OBJECT_FOCUS: return "focus";
    case EVENT_OBJECT_SELECTION: return "selection";
    case EVENT_OBJECT_NAMECHANGE: return "name";
    case EVENT_OBJECT_STATECHANGE: return "state";
    case EVENT_SYSTEM_ALERT: return "alert";
    default: return nullptr;
    }
}

// The events as they come, read once the hook has returned: reading an
// object is a call into the window's process, during which further events
// come in, and a reader hears them in the order they were raised.
struct Brut {
    DWORD evenement;
    HWND h;
    LONG objet, enfant;
};
std::vector<Brut> bruts;

void CALLBACK entendre(HWINEVENTHOOK, DWORD evenement, HWND h, LONG objet, LONG enfant, DWORD, DWORD)
{
    if (nom_evenement(evenement) && h)
        bruts.push_back({evenement, h, objet, enfant});
}

void lire(const Brut& b)
{
    DWORD de = 0;
    GetWindowThreadProcessId(b.h, &de);
    if (de != processus)
        return;
    IAccessible* a = nullptr;
    VARIANT v;
    VariantInit(&v);
    if (FAILED(AccessibleObjectFromEvent(b.h, b.objet, b.enfant, &a, &v)) || !a)
        return;
    BSTR nom = nullptr;
    a->get_accName(v, &nom);
    VARIANT r;
    VariantInit(&r);
    a->get_accRole(v, &r);
    Entendu e{b.evenement, texte(nom), r.vt == VT_I4 ? r.lVal : 0};
    a->Release();
    std::printf("  heard %-9s %s (role %ld)\n", nom_evenement(b.evenement), e.nom.c_str(), e.role);
    entendus.push_back(e);
}

// Lets the events in for a while.
void ecouter(int ms)
{
    const DWORD fin = GetTickCount() + static_cast<DWORD>(ms);
    size_t lus = 0;
    while (GetTickCount() < fin || lus < bruts.size()) {
        MSG m;
        while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&m);
            DispatchMessageW(&m);
        }
        while (lus < bruts.size()) {
            const Brut b = bruts[lus++];
            lire(b);
        }
        Sleep(20);
    }
    bruts.clear();
}

bool a_entendu(DWORD evenement, const std::string& debut, long role_voulu = 0)
{
    for (const Entendu& e : entendus)
        if (e.evenement == evenement && e.nom.rfind(debut, 0) == 0 && (!role_voulu || e.role == role_voulu))
            return true;
    return false;
}

// The last focus event heard.
std::string dernier_focus()
{
    for (auto i = entendus.rbegin(); i != entendus.rend(); ++i)
        if (i->evenement == EVENT_OBJECT_FOCUS)
            return i->nom;
    return {};
}

void touche(WORD vk, bool maj = false)
{
    std::vector<INPUT> t;
    const auto ajouter = [&t](WORD k, bool relachee) {
        INPUT i{};
        i.type = INPUT_KEYBOARD;
        i.ki.wVk = k;
        i.ki.wScan = static_cast<WORD>(MapVirtualKeyW(k, MAPVK_VK_TO_VSC));
        // The arrows are the extended keys, not the keypad's.
        const bool etendue = k == VK_DOWN || k == VK_UP || k == VK_LEFT || k == VK_RIGHT;
        i.ki.dwFlags = (relachee ? KEYEVENTF_KEYUP : 0) | (etendue ? KEYEVENTF_EXTENDEDKEY : 0);
        t.push_back(i);
    };
    if (maj)
        ajouter(VK_SHIFT, false);
    ajouter(vk, false);
    ajouter(vk, true);
    if (maj)
        ajouter(VK_SHIFT, true);
    SendInput(static_cast<UINT>(t.size()), t.data(), sizeof(INPUT));
    ecouter(700);
}

IAccessible* fenetre_lue = nullptr;

void etape(const char* quoi)
{
    VARIANT f;
    VariantInit(&f);
    std::string focus = "(none)";
    if (fenetre_lue && fenetre_lue->get_accFocus(&f) == S_OK) {
        if (f.vt == VT_I4)
            focus = nom(fenetre_lue, f.lVal);
        else if (f.vt == VT_DISPATCH && f.pdispVal) {
            IAccessible* o = nullptr;
            f.pdispVal->QueryInterface(__uuidof(IAccessible), reinterpret_cast<void**>(&o));
            f.pdispVal->Release();
            if (o) {
                focus = nom(o, CHILDID_SELF);
                o->Release();
            }
        }
    }
    std::printf("[%s] (focus on %s)\n", quoi, focus.c_str());
    entendus.clear();
}

} // namespace

int main(int argc, char** argv)
{
    CoInitialize(nullptr);
    HWND h = nullptr;
    for (int i = 0; i < 300 && !h; ++i) {
        h = FindWindowW(nullptr, L"Dalmor");
        if (!h)
            Sleep(200);
    }
    if (!h) {
        std::puts("no window named Dalmor");
        return 2;
    }
    IAccessible* a = nullptr;
    if (FAILED(AccessibleObjectFromWindow(h, static_cast<DWORD>(OBJID_CLIENT), __uuidof(IAccessible),
                                          reinterpret_cast<void**>(&a)))
        || !a) {
        std::puts("no accessible object");
        return 3;
    }

    // The parts in the reading order, as the Linux readers get them.
    long n = 0;
    a->get_accChildCount(&n);
    std::printf("%ld parts\n", n);
    std::vector<std::string> noms;
    long id_liste = 0;
    for (long i = 1; i <= n; ++i) {
        BSTR action = nullptr;
        a->get_accDefaultAction(id(i), &action);
        noms.push_back(nom(a, i));
        std::printf("%2ld role %2ld  %s  [%s]\n", i, role(a, i), noms.back().c_str(), texte(action).c_str());
        if (role(a, i) == ROLE_SYSTEM_LIST)
            id_liste = i;
        if (noms.back().find("225") != std::string::npos || noms.back().find("Nom du fichier") != std::string::npos)
            faute("a design caption is read: " + noms.back());
    }
    const char* secteurs[] = {"Rubrique Vie pratique", "Rubrique Internet", "Rubrique Hardware",
                              "Rubrique Création Multimédia", "Rubrique Zelvo / Magazine",
                              "Rubrique Les Indispensables", "Rubrique Outils"};
    for (int i = 0; i < 7; ++i)
        if (i >= static_cast<int>(noms.size()) || noms[static_cast<size_t>(i)] != secteurs[i])
            faute(std::string("part ") + std::to_string(i + 1) + " is not " + secteurs[i]);
    // After the list: minimise, help, quit, the lens, the banner, in this order.
    const char* apres[] = {"Réduire", "Aide", "Quitter", "Explorateur du CD", "Bannière partenaire"};
    size_t k = static_cast<size_t>(id_liste);
    for (const char* attendu : apres) {
        if (k >= noms.size() || noms[k].rfind(attendu, 0) != 0)
            faute(std::string("after the list, expected ") + attendu);
        ++k;
    }
    if (!id_liste)
        faute("no list among the parts");
    // Where each part is said to lie, on the screen at any density: a
    // reader's click or a magnifier at its middle finds it. (A sector's box
    // is its slice of the ring's: its middle may be a neighbour's.)
    for (long i = 1; i <= n; ++i) {
        if (noms[static_cast<size_t>(i - 1)].rfind("Rubrique ", 0) == 0)
            continue;
        long x = 0, y = 0, l = 0, hauteur = 0;
        a->accLocation(&x, &y, &l, &hauteur, id(i));
        VARIANT trouve;
        VariantInit(&trouve);
        a->accHitTest(x + l / 2, y + hauteur / 2, &trouve);
        const bool meme = (trouve.vt == VT_I4 && trouve.lVal == i) || (trouve.vt == VT_DISPATCH && i == id_liste);
        if (trouve.vt == VT_DISPATCH && trouve.pdispVal)
            trouve.pdispVal->Release();
        if (!meme)
            faute("at the middle of " + noms[static_cast<size_t>(i - 1)] + ", another part is found");
    }

    // The list is an object of its own, with its entries.
    IAccessible* liste = nullptr;
    IDispatch* d = nullptr;
    if (id_liste && a->get_accChild(id(id_liste), &d) == S_OK && d) {
        d->QueryInterface(__uuidof(IAccessible), reinterpret_cast<void**>(&liste));
        d->Release();
    }
    if (!liste) {
        faute("the list is no object of its own");
    } else {
        long entrees = 0;
        liste->get_accChildCount(&entrees);
        std::printf("the list: %s, %ld entries\n", nom(liste, CHILDID_SELF).c_str(), entrees);
        for (long i = 1; i <= entrees; ++i)
            std::printf("   %2ld role %2ld  %s  {%s}\n", i, role(liste, i), nom(liste, i).c_str(),
                        description(liste, i).c_str());
        if (entrees > 0 && (role(liste, 1) != ROLE_SYSTEM_LISTITEM || nom(liste, 1).empty()))
            faute("the list's entries are not named items");
    }
    if (argc > 1 && id_liste) {
        const std::string avant = nom(a, id_liste);
        std::printf("before the action: %s\n", avant.c_str());
        if (avant.find(argv[1]) == std::string::npos)
            faute(std::string("the list does not show ") + argv[1]);
    }

    GetWindowThreadProcessId(h, &processus);
    fenetre_lue = a;
    // Every process's events, the window's kept: Wine filters none by
    // process for a hook out of context.
    HWINEVENTHOOK crochet = SetWinEventHook(EVENT_MIN, EVENT_MAX, nullptr, entendre, 0, 0,
                                            WINEVENT_OUTOFCONTEXT | WINEVENT_SKIPOWNPROCESS);
    if (!crochet)
        faute("no WinEvent hook");
    SetForegroundWindow(h);
    ecouter(500);

    // Slot 5 of the wheel: WEB, the Internet category; the list takes the focus.
    etape("the WEB sector's action");
    if (nom(a, 2) != "Rubrique Internet")
        faute("part 2 is not Rubrique Internet");
    if (a->accDoDefaultAction(id(2)) != S_OK)
        faute("the sector's action was refused");
    ecouter(1500);
    if (!id_liste || nom(a, id_liste).find("Internet") == std::string::npos)
        faute("the list does not show the Internet category");

    etape("Down in the list");
    VARIANT avant;
    VariantInit(&avant);
    if (liste)
        liste->get_accSelection(&avant);
    // Twice: on a freshly filled list Wine's list box spends the first
    // arrow on the entry already highlighted.
    touche(VK_DOWN);
    touche(VK_DOWN);
    VARIANT choix;
    VariantInit(&choix);
    const std::string choisie = liste && liste->get_accSelection(&choix) == S_OK && choix.vt == VT_I4
                                    ? nom(liste, choix.lVal) : std::string();
    std::printf("highlighted: %s\n", choisie.c_str());
    if (avant.vt == VT_I4 && choix.vt == VT_I4 && avant.lVal == choix.lVal)
        faute("Down did not move the highlight");
    if (choisie.empty() || !a_entendu(EVENT_OBJECT_FOCUS, choisie, ROLE_SYSTEM_LISTITEM))
        faute("the highlighted entry's focus was not heard");
    if (choisie.empty() || !a_entendu(EVENT_OBJECT_SELECTION, choisie, ROLE_SYSTEM_LISTITEM))
        faute("the highlighted entry's selection was not heard");

    etape("F1");
    touche(VK_F1);
    if (!a_entendu(EVENT_OBJECT_STATECHANGE, "Aide"))
        faute("the help switch's change was not heard");
    if (!a_entendu(EVENT_SYSTEM_ALERT, "Mode aide activé"))
        faute("help mode on was not said");
    etape("Tab in help mode");
    touche(VK_TAB);
    if (!a_entendu(EVENT_SYSTEM_ALERT, "Aide : "))
        faute("the focused part's help was not said");
    etape("Esc");
    touche(VK_ESCAPE);
    if (!a_entendu(EVENT_SYSTEM_ALERT, "Mode aide désactivé."))
        faute("help mode off was not said");

    etape("Tab to the lens");
    // From minimise, where the help walk left the focus: help, quit, the lens.
    for (int i = 0; i < 3; ++i)
        touche(VK_TAB);
    if (dernier_focus() != "Explorateur du CD")
        faute("the lens' focus was not heard last");
    etape("Space on the lens, then No");
    touche(VK_SPACE);
    ecouter(1000);
    touche('N');
    ecouter(1000);
    std::printf("last focus: %s\n", dernier_focus().c_str());
    if (dernier_focus() != "Explorateur du CD")
        faute("after the question, the lens' focus was not heard last");

    etape("Shift+Tab back to the list");
    for (int i = 0; i < 4; ++i)
        touche(VK_TAB, true);
    if (choisie.empty() || dernier_focus() != choisie)
        faute("back in the list, its highlighted entry was not heard");

    if (crochet)
        UnhookWinEvent(crochet);
    if (liste)
        liste->Release();
    a->Release();
    std::printf("%d fault(s)\n", fautes);
    return fautes == 0 ? 0 : 1;
}
