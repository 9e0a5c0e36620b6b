/*
 * Gives screen readers, through Active Accessibility, two kinds of object over one SourceAcces.
 * ObjetAccessible holds COM reference counting and the members neither object answers;
 * AccesFenetre is the client area. A child id is a part's place in parties_lues plus one, worked
 * out again on each call, so ids follow the current reading. id_annonce stands for the last
 * announcement, and the list part is handed to the list box's own object. Every per-child call
 * maps its id through enfant_connu, then asks the core's reading or the source.
 */
#include "windows/acces_msaa.h"

#include "parts/lecture.h"
#include "platform/plateforme_windows.h"

#include <algorithm>
#include <new>
#include <vector>

namespace dalmor::windows {

namespace {

constexpr int soi = -1;
constexpr int aucun = -2;
constexpr int alerte = -3;

// Any role without a case here is reported as a client area.
LONG role_msaa(Partie p)
{
    switch (role_partie(p)) {
    case Role::Bouton: return ROLE_SYSTEM_PUSHBUTTON;
    case Role::Interrupteur: return ROLE_SYSTEM_CHECKBUTTON;
    case Role::Liste: return ROLE_SYSTEM_LIST;
    case Role::Etiquette: return ROLE_SYSTEM_STATICTEXT;
    case Role::Image: return ROLE_SYSTEM_GRAPHIC;
    }
    return ROLE_SYSTEM_CLIENT;
}

} // namespace

LONG id_acces(const Contexte& ctx, Partie p)
{
    // With parties_lues giving [A, B, C], part C gets id 3; a part not in the reading gets
    // CHILDID_SELF.
    const std::vector<Partie> lues = parties_lues(ctx);
    const auto i = std::find(lues.begin(), lues.end(), p);
    return i == lues.end() ? CHILDID_SELF : static_cast<LONG>(i - lues.begin()) + 1;
}

BSTR bstr(const std::string& utf8)
{
    // SysAllocStringLen copies exactly that many wide characters, so the length comes from the
    // converted text.
    const std::wstring l = large(utf8);
    return SysAllocStringLen(l.data(), static_cast<UINT>(l.size()));
}

void variant_objet(VARIANT* v, IDispatch* objet, LONG id)
{
    // No AddRef here: whatever reference the caller obtained goes out with the VARIANT.
    if (objet) {
        v->vt = VT_DISPATCH;
        v->pdispVal = objet;
    } else {
        v->vt = VT_I4;
        v->lVal = id;
    }
}

// ---- what both objects share

HRESULT ObjetAccessible::QueryInterface(REFIID iid, void** objet)
{
    if (!objet)
        return E_POINTER;
    // The three interfaces are answered by the same pointer, with the AddRef that COM requires of
    // every successful answer.
    if (iid == __uuidof(IUnknown) || iid == __uuidof(IDispatch) || iid == __uuidof(IAccessible)) {
        *objet = static_cast<IAccessible*>(this);
        AddRef();
        return S_OK;
    }
    *objet = nullptr;
    return E_NOINTERFACE;
}

// Interlocked, so the count stays right even when calls come from several threads.
ULONG ObjetAccessible::AddRef() { return static_cast<ULONG>(InterlockedIncrement(&references_)); }

ULONG ObjetAccessible::Release()
{
    const LONG r = InterlockedDecrement(&references_);
    // references_ starts at 1, so the creator holds the first reference; the last Release frees
    // the object.
    if (r == 0)
        delete this;
    return static_cast<ULONG>(r);
}

HRESULT ObjetAccessible::GetTypeInfoCount(UINT* n)
{
    // Zero type infos: IDispatch is declared but not offered.
    if (n)
        *n = 0;
    return S_OK;
}
HRESULT ObjetAccessible::GetTypeInfo(UINT, LCID, ITypeInfo**) { return E_NOTIMPL; }
HRESULT ObjetAccessible::GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) { return E_NOTIMPL; }
HRESULT ObjetAccessible::Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*)
{
    return E_NOTIMPL;
}

HRESULT ObjetAccessible::get_accHelp(VARIANT, BSTR* aide)
{
    *aide = nullptr;
    // Once connected, no help is offered: S_FALSE with a null string.
    return source_ ? S_FALSE : CO_E_OBJNOTCONNECTED;
}

HRESULT ObjetAccessible::get_accHelpTopic(BSTR* fichier, VARIANT, long* sujet)
{
    *fichier = nullptr;
    *sujet = 0;
    return source_ ? S_FALSE : CO_E_OBJNOTCONNECTED;
}

HRESULT ObjetAccessible::get_accKeyboardShortcut(VARIANT, BSTR* raccourci)
{
    *raccourci = nullptr;
    return source_ ? S_FALSE : CO_E_OBJNOTCONNECTED;
}

HRESULT ObjetAccessible::put_accName(VARIANT, BSTR) { return E_NOTIMPL; }
HRESULT ObjetAccessible::put_accValue(VARIANT, BSTR) { return E_NOTIMPL; }

// ---- the window's client area

int AccesFenetre::partie(const VARIANT& enfant) const
{
    if (enfant.vt != VT_I4)
        return aucun;
    if (enfant.lVal == CHILDID_SELF)
        return soi;
    // Tested before the reading's range, so id 1000 always names the alert. While there are fewer
    // than 1000 parts, it cannot name a part.
    if (enfant.lVal == id_annonce)
        return alerte;
    const std::vector<Partie> lues = parties_lues(source_->contexte_lu());
    if (enfant.lVal >= 1 && enfant.lVal <= static_cast<LONG>(lues.size()))
        return static_cast<int>(lues[static_cast<size_t>(enfant.lVal - 1)]);
    return aucun;
}

HRESULT AccesFenetre::enfant_connu(const VARIANT& enfant, int& p) const
{
    if (!source_)
        return CO_E_OBJNOTCONNECTED; // the window is gone; the reader may still hold us
    p = partie(enfant);
    return p == aucun ? E_INVALIDARG : S_OK;
}

IDispatch* AccesFenetre::objet_liste() const
{
    IDispatch* d = nullptr;
    // Null when the window is gone or has no list box; callers then fall back to the child id.
    if (source_ && source_->liste())
        AccessibleObjectFromWindow(source_->liste(), static_cast<DWORD>(OBJID_CLIENT), __uuidof(IDispatch),
                                   reinterpret_cast<void**>(&d));
    return d;
}

HRESULT AccesFenetre::get_accParent(IDispatch** parent)
{
    if (!source_)
        return CO_E_OBJNOTCONNECTED;
    // This object is the client area, so its parent is the window's own object (OBJID_WINDOW).
    return AccessibleObjectFromWindow(source_->fenetre(), static_cast<DWORD>(OBJID_WINDOW), __uuidof(IDispatch),
                                      reinterpret_cast<void**>(parent));
}

HRESULT AccesFenetre::get_accChildCount(long* n)
{
    if (!source_)
        return CO_E_OBJNOTCONNECTED;
    *n = static_cast<long>(parties_lues(source_->contexte_lu()).size());
    return S_OK;
}

HRESULT AccesFenetre::get_accChild(VARIANT enfant, IDispatch** objet)
{
    *objet = nullptr;
    int p;
    if (const HRESULT r = enfant_connu(enfant, p); r != S_OK)
        return r;
    // The list is an object of its own, with its entries; every other part
    // is a simple element of this one.
    if (p == static_cast<int>(Partie::liste))
        *objet = objet_liste();
    // Every part but the list answers S_FALSE with a null object, as a simple element.
    return *objet ? S_OK : S_FALSE;
}

HRESULT AccesFenetre::get_accName(VARIANT enfant, BSTR* nom)
{
    *nom = nullptr;
    int p;
    if (const HRESULT r = enfant_connu(enfant, p); r != S_OK)
        return r;
    // The window is named with a fixed text; the alert speaks the source's last announcement.
    if (p == soi)
        *nom = bstr("Dalmor");
    else if (p == alerte)
        *nom = bstr(source_->annonce());
    else
        *nom = bstr(nom_lu(source_->contexte_lu(), static_cast<Partie>(p)));
    return S_OK;
}

HRESULT AccesFenetre::get_accValue(VARIANT, BSTR* valeur)
{
    *valeur = nullptr;
    // No child of the client area has a value.
    return source_ ? DISP_E_MEMBERNOTFOUND : CO_E_OBJNOTCONNECTED;
}

HRESULT AccesFenetre::get_accDescription(VARIANT enfant, BSTR* description)
{
    *description = nullptr;
    int p;
    if (const HRESULT r = enfant_connu(enfant, p); r != S_OK)
        return r;
    // The window itself and the alert have no description.
    if (p < 0)
        return S_FALSE;
    *description = bstr(description_lue(source_->contexte_lu(), static_cast<Partie>(p)));
    return S_OK;
}

HRESULT AccesFenetre::get_accRole(VARIANT enfant, VARIANT* role)
{
    int p;
    if (const HRESULT r = enfant_connu(enfant, p); r != S_OK)
        return r;
    role->vt = VT_I4;
    role->lVal = p == soi ? ROLE_SYSTEM_CLIENT : p == alerte ? ROLE_SYSTEM_ALERT : role_msaa(static_cast<Partie>(p));
    return S_OK;
}

HRESULT AccesFenetre::get_accState(VARIANT enfant, VARIANT* etat)
{
    int p;
    if (const HRESULT r = enfant_connu(enfant, p); r != S_OK)
        return r;
    etat->vt = VT_I4;
    // The window itself is only focusable and the alert has no state; parts go on to the core's
    // reading.
    etat->lVal = p == soi ? STATE_SYSTEM_FOCUSABLE : 0;
    if (p < 0)
        return S_OK;
    const Partie q = static_cast<Partie>(p);
    const EtatLu e = etat_lu(source_->contexte_lu(), q);
    LONG s = 0;
    if (!e.present)
        s |= STATE_SYSTEM_INVISIBLE;
    if (e.focalisable)
        s |= STATE_SYSTEM_FOCUSABLE;
    // Focus comes from the source rather than from etat_lu, so it follows the window's own
    // keyboard focus.
    if (source_->partie_focalisee() == q)
        s |= STATE_SYSTEM_FOCUSED;
    if (e.choisi)
        s |= STATE_SYSTEM_SELECTED;
    if (e.enfonce)
        s |= STATE_SYSTEM_PRESSED;
    if (e.allume)
        s |= STATE_SYSTEM_HOTTRACKED;
    if (e.coche)
        s |= STATE_SYSTEM_CHECKED;
    etat->lVal = s;
    return S_OK;
}

HRESULT AccesFenetre::get_accFocus(VARIANT* focus)
{
    focus->vt = VT_EMPTY;
    if (!source_)
        return CO_E_OBJNOTCONNECTED;
    const std::optional<Partie> p = source_->partie_focalisee();
    if (!p)
        return S_FALSE;
    // A focused list is given as its own object, so the reader can go on into its entries.
    variant_objet(focus, *p == Partie::liste ? objet_liste() : nullptr, id_acces(source_->contexte_lu(), *p));
    return S_OK;
}

HRESULT AccesFenetre::get_accSelection(VARIANT* choix)
{
    choix->vt = VT_EMPTY;
    return source_ ? S_FALSE : CO_E_OBJNOTCONNECTED;
}

HRESULT AccesFenetre::get_accDefaultAction(VARIANT enfant, BSTR* action)
{
    *action = nullptr;
    int p;
    if (const HRESULT r = enfant_connu(enfant, p); r != S_OK)
        return r;
    if (p < 0 || action_lue(static_cast<Partie>(p)).empty())
        return S_FALSE;
    *action = bstr(std::string(action_lue(static_cast<Partie>(p))));
    return S_OK;
}

HRESULT AccesFenetre::accSelect(long, VARIANT) { return source_ ? DISP_E_MEMBERNOTFOUND : CO_E_OBJNOTCONNECTED; }

HRESULT AccesFenetre::accLocation(long* x, long* y, long* l, long* h, VARIANT enfant)
{
    int p;
    if (const HRESULT r = enfant_connu(enfant, p); r != S_OK)
        return r;
    const Contexte& ctx = source_->contexte_lu();
    // The window is reported as the whole 800 by 600 design area; the alert is given the panel's
    // box.
    const Rectangle boite = p == soi      ? Rectangle{0, 0, 800, 600}
                            : p == alerte ? boite_partie(ctx, Partie::panneau) // where help mode writes
                                          : boite_partie(ctx, static_cast<Partie>(p));
    const RECT r = source_->sur_ecran(boite);
    *x = r.left;
    *y = r.top;
    *l = r.right - r.left;
    *h = r.bottom - r.top;
    return S_OK;
}

HRESULT AccesFenetre::accNavigate(long sens, VARIANT depart, VARIANT* arrivee)
{
    arrivee->vt = VT_EMPTY;
    int p;
    if (const HRESULT r = enfant_connu(depart, p); r != S_OK)
        return r;
    const long n = static_cast<long>(parties_lues(source_->contexte_lu()).size());
    // de is the starting child id. The window gets 0 and the alert -1, so neither has a next or
    // previous.
    const long de = p == soi ? 0 : p == alerte ? -1 : depart.lVal;
    long id = 0;
    switch (sens) {
    case NAVDIR_FIRSTCHILD: id = p == soi && n ? 1 : 0; break;
    case NAVDIR_LASTCHILD: id = p == soi ? n : 0; break;
    // With 4 parts, id 2 goes to 3, while id 4 has no next.
    case NAVDIR_NEXT: id = de >= 1 && de < n ? de + 1 : 0; break;
    case NAVDIR_PREVIOUS: id = de > 1 ? de - 1 : 0; break;
    default: return DISP_E_MEMBERNOTFOUND;
    }
    if (id == 0)
        return S_FALSE;
    arrivee->vt = VT_I4;
    arrivee->lVal = id;
    return S_OK;
}

HRESULT AccesFenetre::accHitTest(long x, long y, VARIANT* enfant)
{
    enfant->vt = VT_EMPTY;
    if (!source_)
        return CO_E_OBJNOTCONNECTED;
    const Contexte& ctx = source_->contexte_lu();
    // The screen point becomes a design point before the part under it is looked up; where there
    // is none, the window itself answers.
    const std::optional<Partie> p = partie_lue_en(ctx, source_->en_design(POINT{x, y}));
    if (!p) {
        variant_objet(enfant, nullptr, CHILDID_SELF);
        return S_OK;
    }
    variant_objet(enfant, *p == Partie::liste ? objet_liste() : nullptr, id_acces(ctx, *p));
    return S_OK;
}

HRESULT AccesFenetre::accDoDefaultAction(VARIANT enfant)
{
    int p;
    if (const HRESULT r = enfant_connu(enfant, p); r != S_OK)
        return r;
    // The window, the alert and parts without an action cannot be activated.
    if (p < 0 || action_lue(static_cast<Partie>(p)).empty())
        return DISP_E_MEMBERNOTFOUND;
    // Only queued: the call returns to the reader before the part is activated.
    source_->activer_plus_tard(static_cast<Partie>(p));
    return S_OK;
}

} // namespace dalmor::windows
