/*
 * Answers a screen reader's questions about the file list. The count, highlighted entry, entry
 * text and rectangles come from the list box through LB_ messages; names and descriptions come
 * from the core's reading of the source's context. Child id 0 (CHILDID_SELF) is the list and id k
 * is entry k-1. Each per-child method first goes through enfant_connu, which fails with
 * CO_E_OBJNOTCONNECTED once the object is disconnected and with E_INVALIDARG for an unknown id.
 * signaler_entree raises the events that make readers ask again.
 */
#include "windows/acces_liste.h"

#include "parts/lecture.h"
#include "platform/plateforme_windows.h"

#include <string>

namespace dalmor::windows {

namespace {

constexpr int liste_elle_meme = -1;
constexpr int aucune = -2;

std::string texte_entree(HWND liste, int i)
{
    // LB_GETTEXTLEN gives LB_ERR (-1) for a bad index, so this test covers both an empty entry and
    // an error.
    const LRESULT longueur = SendMessageW(liste, LB_GETTEXTLEN, static_cast<WPARAM>(i), 0);
    if (longueur <= 0)
        return {};
    // One more character for the terminating null that LB_GETTEXT writes.
    std::wstring t(static_cast<size_t>(longueur) + 1, L'\0');
    const LRESULT lus = SendMessageW(liste, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(t.data()));
    // Keeps only the characters actually copied; LB_ERR leaves an empty text.
    t.resize(lus > 0 ? static_cast<size_t>(lus) : 0);
    return etroit(t);
}

} // namespace

void signaler_entree(HWND liste, bool choix)
{
    const auto rang = static_cast<int>(SendMessageW(liste, LB_GETCURSEL, 0, 0));
    // Entry 0 is child 1; with nothing highlighted, the event is about the list itself.
    const LONG id = rang >= 0 ? rang + 1 : CHILDID_SELF;
    if (GetFocus() == liste)
        NotifyWinEvent(EVENT_OBJECT_FOCUS, liste, OBJID_CLIENT, id);
    // The selection event needs a real entry: with no highlight, only the focus event can be sent.
    if (choix && rang >= 0)
        NotifyWinEvent(EVENT_OBJECT_SELECTION, liste, OBJID_CLIENT, id);
}

int AccesListe::nombre() const
{
    // LB_ERR (-1) becomes 0, so callers never see a negative count.
    const auto n = static_cast<int>(SendMessageW(source_->liste(), LB_GETCOUNT, 0, 0));
    return n > 0 ? n : 0;
}

// -1 (LB_ERR) when no entry is highlighted; callers test c < 0 for that case.
int AccesListe::choisie() const { return static_cast<int>(SendMessageW(source_->liste(), LB_GETCURSEL, 0, 0)); }

bool AccesListe::a_le_focus() const { return GetFocus() == source_->liste(); }

int AccesListe::entree(const VARIANT& enfant) const
{
    if (enfant.vt != VT_I4)
        return aucune;
    if (enfant.lVal == CHILDID_SELF)
        return liste_elle_meme;
    // With 5 entries, id 5 gives entry 4 and id 6 gives aucune, as does any VARIANT that is not
    // VT_I4.
    return enfant.lVal >= 1 && enfant.lVal <= nombre() ? static_cast<int>(enfant.lVal) - 1 : aucune;
}

HRESULT AccesListe::enfant_connu(const VARIANT& enfant, int& e) const
{
    if (!source_)
        return CO_E_OBJNOTCONNECTED;
    e = entree(enfant);
    return e == aucune ? E_INVALIDARG : S_OK;
}

HRESULT AccesListe::get_accParent(IDispatch** parent)
{
    *parent = nullptr;
    if (!source_)
        return CO_E_OBJNOTCONNECTED;
    // The machine, where the list is one of the parts.
    return AccessibleObjectFromWindow(source_->fenetre(), static_cast<DWORD>(OBJID_CLIENT), __uuidof(IDispatch),
                                      reinterpret_cast<void**>(parent));
}

HRESULT AccesListe::get_accChildCount(long* n)
{
    if (!source_)
        return CO_E_OBJNOTCONNECTED;
    *n = nombre();
    return S_OK;
}

HRESULT AccesListe::get_accChild(VARIANT enfant, IDispatch** objet)
{
    *objet = nullptr;
    int e;
    if (const HRESULT r = enfant_connu(enfant, e); r != S_OK)
        return r;
    // S_FALSE with a null object tells the reader to keep using the child id on this object.
    return S_FALSE; // entries are simple elements
}

HRESULT AccesListe::get_accName(VARIANT enfant, BSTR* nom)
{
    *nom = nullptr;
    int e;
    if (const HRESULT r = enfant_connu(enfant, e); r != S_OK)
        return r;
    // The list itself is named as the core names the list part. An entry's name is read as if not
    // highlighted; only the description depends on the highlight.
    const Contexte& ctx = source_->contexte_lu();
    *nom = bstr(e < 0 ? nom_lu(ctx, Partie::liste) : entree_lue(ctx, texte_entree(source_->liste(), e), false).nom);
    return S_OK;
}

HRESULT AccesListe::get_accValue(VARIANT enfant, BSTR* valeur)
{
    *valeur = nullptr;
    int e;
    if (const HRESULT r = enfant_connu(enfant, e); r != S_OK)
        return r;
    // The list's value is its highlighted entry, as the system's lists give it.
    const int c = choisie();
    // Entries have no value, and neither does a list with nothing highlighted.
    if (e >= 0 || c < 0)
        return S_FALSE;
    *valeur = bstr(entree_lue(source_->contexte_lu(), texte_entree(source_->liste(), c), false).nom);
    return S_OK;
}

HRESULT AccesListe::get_accDescription(VARIANT enfant, BSTR* description)
{
    *description = nullptr;
    int e;
    if (const HRESULT r = enfant_connu(enfant, e); r != S_OK)
        return r;
    const Contexte& ctx = source_->contexte_lu();
    // The highlighted entry is described by its record, so whether e is the highlighted entry is
    // passed on.
    const std::string d = e < 0 ? description_lue(ctx, Partie::liste)
                                : entree_lue(ctx, texte_entree(source_->liste(), e), e == choisie()).description;
    *description = bstr(d);
    return S_OK;
}

HRESULT AccesListe::get_accRole(VARIANT enfant, VARIANT* role)
{
    int e;
    if (const HRESULT r = enfant_connu(enfant, e); r != S_OK)
        return r;
    role->vt = VT_I4;
    role->lVal = e < 0 ? ROLE_SYSTEM_LIST : ROLE_SYSTEM_LISTITEM;
    return S_OK;
}

HRESULT AccesListe::get_accState(VARIANT enfant, VARIANT* etat)
{
    int e;
    if (const HRESULT r = enfant_connu(enfant, e); r != S_OK)
        return r;
    etat->vt = VT_I4;
    const bool focus = a_le_focus();
    if (e < 0) {
        // The list is always focusable, focused only while it holds the keyboard focus, and
        // invisible while its window is hidden.
        etat->lVal = STATE_SYSTEM_FOCUSABLE | (focus ? STATE_SYSTEM_FOCUSED : 0)
                     | (IsWindowVisible(source_->liste()) ? 0 : STATE_SYSTEM_INVISIBLE);
        return S_OK;
    }
    LONG s = STATE_SYSTEM_SELECTABLE | STATE_SYSTEM_FOCUSABLE;
    // Only the highlighted entry is selected, and it is focused only while the list has the
    // keyboard focus.
    if (e == choisie())
        s |= STATE_SYSTEM_SELECTED | (focus ? STATE_SYSTEM_FOCUSED : 0);
    RECT r{};
    RECT client{};
    GetClientRect(source_->liste(), &client);
    // An entry wholly above or below the client area is scrolled out. With a client area from 0 to
    // 100, a rectangle from 100 to 116 counts as off screen, and so does any index LB_GETITEMRECT
    // refuses.
    if (SendMessageW(source_->liste(), LB_GETITEMRECT, static_cast<WPARAM>(e), reinterpret_cast<LPARAM>(&r)) == LB_ERR
        || r.bottom <= client.top || r.top >= client.bottom)
        s |= STATE_SYSTEM_OFFSCREEN | STATE_SYSTEM_INVISIBLE;
    etat->lVal = s;
    return S_OK;
}

HRESULT AccesListe::get_accFocus(VARIANT* focus)
{
    focus->vt = VT_EMPTY;
    if (!source_)
        return CO_E_OBJNOTCONNECTED;
    if (!a_le_focus())
        return S_FALSE;
    const int c = choisie();
    focus->vt = VT_I4;
    // Gives the highlighted entry's child id, or the list itself when nothing is highlighted.
    focus->lVal = c >= 0 ? c + 1 : CHILDID_SELF;
    return S_OK;
}

HRESULT AccesListe::get_accSelection(VARIANT* choix)
{
    choix->vt = VT_EMPTY;
    if (!source_)
        return CO_E_OBJNOTCONNECTED;
    const int c = choisie();
    if (c < 0)
        return S_FALSE;
    choix->vt = VT_I4;
    choix->lVal = c + 1;
    return S_OK;
}

HRESULT AccesListe::get_accDefaultAction(VARIANT enfant, BSTR* action)
{
    *action = nullptr;
    int e;
    if (const HRESULT r = enfant_connu(enfant, e); r != S_OK)
        return r;
    return S_FALSE;
}

// A reader cannot change the selection; only the disconnected case gives a different error.
HRESULT AccesListe::accSelect(long, VARIANT) { return source_ ? DISP_E_MEMBERNOTFOUND : CO_E_OBJNOTCONNECTED; }

HRESULT AccesListe::accLocation(long* x, long* y, long* l, long* h, VARIANT enfant)
{
    int e;
    if (const HRESULT r = enfant_connu(enfant, e); r != S_OK)
        return r;
    RECT r{};
    if (e < 0)
        GetClientRect(source_->liste(), &r);
    else
        SendMessageW(source_->liste(), LB_GETITEMRECT, static_cast<WPARAM>(e), reinterpret_cast<LPARAM>(&r));
    // Both corners of the client rectangle go from list coordinates to screen coordinates.
    MapWindowPoints(source_->liste(), nullptr, reinterpret_cast<POINT*>(&r), 2);
    *x = r.left;
    *y = r.top;
    *l = r.right - r.left;
    *h = r.bottom - r.top;
    return S_OK;
}

HRESULT AccesListe::accNavigate(long sens, VARIANT depart, VARIANT* arrivee)
{
    arrivee->vt = VT_EMPTY;
    int e;
    if (const HRESULT r = enfant_connu(depart, e); r != S_OK)
        return r;
    const int n = nombre();
    long id = 0;
    switch (sens) {
    // First and last child exist only from the list itself. In an empty list, LASTCHILD gives 0
    // and so S_FALSE.
    case NAVDIR_FIRSTCHILD: id = e < 0 && n ? 1 : 0; break;
    case NAVDIR_LASTCHILD: id = e < 0 ? n : 0; break;
    case NAVDIR_NEXT:
    // From entry e the next one is child e+2. With 3 entries, e=1 gives id 3, and e=2 gives
    // nothing.
    case NAVDIR_DOWN: id = e >= 0 && e + 1 < n ? e + 2 : 0; break;
    case NAVDIR_PREVIOUS:
    // Entry e-1 has child id e, so entry 0 and the list itself (e=-1) have no previous.
    case NAVDIR_UP: id = e > 0 ? e : 0; break;
    default: return DISP_E_MEMBERNOTFOUND;
    }
    if (id == 0)
        return S_FALSE;
    arrivee->vt = VT_I4;
    arrivee->lVal = id;
    return S_OK;
}

HRESULT AccesListe::accHitTest(long x, long y, VARIANT* enfant)
{
    enfant->vt = VT_EMPTY;
    if (!source_)
        return CO_E_OBJNOTCONNECTED;
    POINT p{x, y};
    ScreenToClient(source_->liste(), &p);
    RECT client{};
    GetClientRect(source_->liste(), &client);
    // Points outside the client area, on a scroll bar or border, are not this list's.
    if (!PtInRect(&client, p))
        return S_FALSE;
    // LB_ITEMFROMPOINT packs the nearest entry's index in the low word.
    const LRESULT r = SendMessageW(source_->liste(), LB_ITEMFROMPOINT, 0, MAKELPARAM(p.x, p.y));
    enfant->vt = VT_I4;
    // The high word says the point is past the last entry.
    enfant->lVal = HIWORD(r) ? CHILDID_SELF : static_cast<LONG>(LOWORD(r)) + 1;
    return S_OK;
}

// Entries have no default action, so none is carried out.
HRESULT AccesListe::accDoDefaultAction(VARIANT) { return source_ ? DISP_E_MEMBERNOTFOUND : CO_E_OBJNOTCONNECTED; }

} // namespace dalmor::windows
