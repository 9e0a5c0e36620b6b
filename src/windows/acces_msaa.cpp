#include "windows/acces_msaa.h"

#include "parts/focus.h"
#include "parts/lecture.h"
#include "platform/plateforme_windows.h"

#include <new>

namespace dalmor::windows {

namespace {

constexpr int soi = -1;
constexpr int aucun = -2;

// What a reader's action is called, as on Linux.
constexpr const char* action_appuyer = "Appuyer";

BSTR bstr(const std::string& utf8)
{
    const std::wstring l = large(utf8);
    return SysAllocStringLen(l.data(), static_cast<UINT>(l.size()));
}

bool agit(Partie p) { return role_partie(p) == Role::Bouton; }

LONG role_msaa(Partie p)
{
    if (p == Partie::aide)
        return ROLE_SYSTEM_CHECKBUTTON; // on while help mode is on
    switch (role_partie(p)) {
    case Role::Bouton: return ROLE_SYSTEM_PUSHBUTTON;
    case Role::Liste: return ROLE_SYSTEM_LIST;
    case Role::Etiquette: return ROLE_SYSTEM_STATICTEXT;
    case Role::Image: return ROLE_SYSTEM_GRAPHIC;
    }
    return ROLE_SYSTEM_CLIENT;
}

} // namespace

int AccesFenetre::partie(const VARIANT& enfant) const
{
    if (enfant.vt != VT_I4)
        return aucun;
    if (enfant.lVal == CHILDID_SELF)
        return soi;
    if (enfant.lVal >= 1 && enfant.lVal <= nb_parties)
        return static_cast<int>(enfant.lVal) - 1;
    return aucun;
}

HRESULT AccesFenetre::enfant_connu(const VARIANT& enfant, int& p) const
{
    if (!source_)
        return CO_E_OBJNOTCONNECTED; // the window is gone; the reader may still hold us
    p = partie(enfant);
    return p == aucun ? E_INVALIDARG : S_OK;
}

HRESULT AccesFenetre::QueryInterface(REFIID iid, void** objet)
{
    if (!objet)
        return E_POINTER;
    if (iid == __uuidof(IUnknown) || iid == __uuidof(IDispatch) || iid == __uuidof(IAccessible)) {
        *objet = static_cast<IAccessible*>(this);
        AddRef();
        return S_OK;
    }
    *objet = nullptr;
    return E_NOINTERFACE;
}

ULONG AccesFenetre::AddRef() { return static_cast<ULONG>(InterlockedIncrement(&references_)); }

ULONG AccesFenetre::Release()
{
    const LONG r = InterlockedDecrement(&references_);
    if (r == 0)
        delete this;
    return static_cast<ULONG>(r);
}

HRESULT AccesFenetre::GetTypeInfoCount(UINT* n)
{
    if (n)
        *n = 0;
    return S_OK;
}
HRESULT AccesFenetre::GetTypeInfo(UINT, LCID, ITypeInfo**) { return E_NOTIMPL; }
HRESULT AccesFenetre::GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) { return E_NOTIMPL; }
HRESULT AccesFenetre::Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*)
{
    return E_NOTIMPL;
}

HRESULT AccesFenetre::get_accParent(IDispatch** parent)
{
    if (!source_)
        return CO_E_OBJNOTCONNECTED;
    return AccessibleObjectFromWindow(source_->fenetre(), static_cast<DWORD>(OBJID_WINDOW), __uuidof(IDispatch),
                                      reinterpret_cast<void**>(parent));
}

HRESULT AccesFenetre::get_accChildCount(long* n)
{
    if (!source_)
        return CO_E_OBJNOTCONNECTED;
    *n = nb_parties;
    return S_OK;
}

HRESULT AccesFenetre::get_accChild(VARIANT enfant, IDispatch** objet)
{
    *objet = nullptr;
    if (!source_)
        return CO_E_OBJNOTCONNECTED;
    // Every part is a simple element of this object.
    return partie(enfant) >= 0 ? S_FALSE : E_INVALIDARG;
}

HRESULT AccesFenetre::get_accName(VARIANT enfant, BSTR* nom)
{
    int p;
    if (const HRESULT r = enfant_connu(enfant, p); r != S_OK)
        return r;
    *nom = bstr(p == soi ? std::string("Dalmor") : nom_lu(source_->contexte_lu(), static_cast<Partie>(p)));
    return S_OK;
}

HRESULT AccesFenetre::get_accValue(VARIANT, BSTR* valeur)
{
    *valeur = nullptr;
    return source_ ? DISP_E_MEMBERNOTFOUND : CO_E_OBJNOTCONNECTED;
}

HRESULT AccesFenetre::get_accDescription(VARIANT enfant, BSTR* description)
{
    *description = nullptr;
    int p;
    if (const HRESULT r = enfant_connu(enfant, p); r != S_OK)
        return r;
    if (p == soi)
        return S_FALSE;
    *description = bstr(description_lue(static_cast<Partie>(p)));
    return S_OK;
}

HRESULT AccesFenetre::get_accRole(VARIANT enfant, VARIANT* role)
{
    int p;
    if (const HRESULT r = enfant_connu(enfant, p); r != S_OK)
        return r;
    role->vt = VT_I4;
    role->lVal = p == soi ? ROLE_SYSTEM_CLIENT : role_msaa(static_cast<Partie>(p));
    return S_OK;
}

HRESULT AccesFenetre::get_accState(VARIANT enfant, VARIANT* etat)
{
    int p;
    if (const HRESULT r = enfant_connu(enfant, p); r != S_OK)
        return r;
    etat->vt = VT_I4;
    etat->lVal = STATE_SYSTEM_FOCUSABLE;
    if (p == soi)
        return S_OK;
    const Partie q = static_cast<Partie>(p);
    const Contexte& ctx = source_->contexte_lu();
    const EtatLu e = etat_lu(ctx, q);
    LONG s = 0;
    if (!e.expose)
        s |= STATE_SYSTEM_INVISIBLE;
    if (focalisable(q, en_aide(ctx.etat)))
        s |= STATE_SYSTEM_FOCUSABLE;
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

HRESULT AccesFenetre::get_accHelp(VARIANT, BSTR* aide)
{
    *aide = nullptr;
    return source_ ? S_FALSE : CO_E_OBJNOTCONNECTED;
}

HRESULT AccesFenetre::get_accHelpTopic(BSTR* fichier, VARIANT, long* sujet)
{
    *fichier = nullptr;
    *sujet = 0;
    return source_ ? S_FALSE : CO_E_OBJNOTCONNECTED;
}

HRESULT AccesFenetre::get_accKeyboardShortcut(VARIANT, BSTR* raccourci)
{
    *raccourci = nullptr;
    return source_ ? S_FALSE : CO_E_OBJNOTCONNECTED;
}

HRESULT AccesFenetre::get_accFocus(VARIANT* focus)
{
    if (!source_)
        return CO_E_OBJNOTCONNECTED;
    const std::optional<Partie> p = source_->partie_focalisee();
    if (!p) {
        focus->vt = VT_EMPTY;
        return S_FALSE;
    }
    focus->vt = VT_I4;
    focus->lVal = id_acces(*p);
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
    if (p == soi || !agit(static_cast<Partie>(p)))
        return S_FALSE;
    *action = bstr(action_appuyer);
    return S_OK;
}

HRESULT AccesFenetre::accSelect(long, VARIANT) { return source_ ? DISP_E_MEMBERNOTFOUND : CO_E_OBJNOTCONNECTED; }

HRESULT AccesFenetre::accLocation(long* x, long* y, long* l, long* h, VARIANT enfant)
{
    int p;
    if (const HRESULT r = enfant_connu(enfant, p); r != S_OK)
        return r;
    const RECT r = source_->sur_ecran(p == soi ? Rectangle{0, 0, 800, 600} : boite_partie(source_->contexte_lu(), static_cast<Partie>(p)));
    *x = r.left;
    *y = r.top;
    *l = r.right - r.left;
    *h = r.bottom - r.top;
    return S_OK;
}

HRESULT AccesFenetre::accNavigate(long sens, VARIANT depart, VARIANT* arrivee)
{
    arrivee->vt = VT_EMPTY;
    if (!source_)
        return CO_E_OBJNOTCONNECTED;
    const int p = partie(depart);
    if (p == aucun)
        return E_INVALIDARG;
    long id = 0;
    switch (sens) {
    case NAVDIR_FIRSTCHILD: id = p == soi ? 1 : 0; break;
    case NAVDIR_LASTCHILD: id = p == soi ? nb_parties : 0; break;
    case NAVDIR_NEXT: id = p >= 0 && p + 1 < nb_parties ? p + 2 : 0; break;
    case NAVDIR_PREVIOUS: id = p > 0 ? p : 0; break;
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
    if (!source_)
        return CO_E_OBJNOTCONNECTED;
    const std::optional<Partie> p = source_->partie_en(POINT{x, y});
    enfant->vt = VT_I4;
    enfant->lVal = p ? id_acces(*p) : CHILDID_SELF;
    return S_OK;
}

HRESULT AccesFenetre::accDoDefaultAction(VARIANT enfant)
{
    int p;
    if (const HRESULT r = enfant_connu(enfant, p); r != S_OK)
        return r;
    if (p == soi || !agit(static_cast<Partie>(p)))
        return DISP_E_MEMBERNOTFOUND;
    source_->activer_plus_tard(static_cast<Partie>(p));
    return S_OK;
}

HRESULT AccesFenetre::put_accName(VARIANT, BSTR) { return E_NOTIMPL; }
HRESULT AccesFenetre::put_accValue(VARIANT, BSTR) { return E_NOTIMPL; }

} // namespace dalmor::windows
