#pragma once
// The machine's parts for screen readers on Windows (Active Accessibility):
// the window's client area is one object whose children are the parts of the
// parts table, each with the name, role, state and action ("Appuyer") the
// Linux readers get.

#include "parts/parties.h"
#include "geometry/point.h"

#include <windows.h>
#include <oleacc.h>

#include <optional>

namespace dalmor::windows {

// What the accessible object asks of the window.
class SourceAcces {
public:
    virtual ~SourceAcces() = default;
    virtual const Contexte& contexte_lu() const = 0;
    virtual HWND fenetre() const = 0;
    // Where a window rectangle of design pixels lies on the screen.
    virtual RECT sur_ecran(const Rectangle& r) const = 0;
    // The part at a screen point, if any.
    virtual std::optional<Partie> partie_en(POINT ecran) const = 0;
    virtual std::optional<Partie> partie_focalisee() const = 0;
    // A reader's action on the part: what a left press does, after the call returns.
    virtual void activer_plus_tard(Partie p) = 0;
};

// The child id of a part (ids start at 1; 0 is the window itself).
inline LONG id_acces(Partie p) { return static_cast<LONG>(p) + 1; }

class AccesFenetre final : public IAccessible {
public:
    explicit AccesFenetre(SourceAcces& source) : source_(&source) {}
    // The window is gone: a reader still holding the object gets an error.
    void deconnecter() { source_ = nullptr; }

    // IUnknown
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** objet) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;
    // IDispatch: not offered
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* n) override;
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override;
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override;
    HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override;
    // IAccessible
    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override;
    HRESULT STDMETHODCALLTYPE get_accChildCount(long* n) override;
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT enfant, IDispatch** objet) override;
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT enfant, BSTR* nom) override;
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT enfant, BSTR* valeur) override;
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT enfant, BSTR* description) override;
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT enfant, VARIANT* role) override;
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT enfant, VARIANT* etat) override;
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT enfant, BSTR* aide) override;
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* fichier, VARIANT enfant, long* sujet) override;
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT enfant, BSTR* raccourci) override;
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* focus) override;
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* choix) override;
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT enfant, BSTR* action) override;
    HRESULT STDMETHODCALLTYPE accSelect(long drapeaux, VARIANT enfant) override;
    HRESULT STDMETHODCALLTYPE accLocation(long* x, long* y, long* l, long* h, VARIANT enfant) override;
    HRESULT STDMETHODCALLTYPE accNavigate(long sens, VARIANT depart, VARIANT* arrivee) override;
    HRESULT STDMETHODCALLTYPE accHitTest(long x, long y, VARIANT* enfant) override;
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT enfant) override;
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT, BSTR) override;
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT, BSTR) override;

private:
    // The part a child id names: -1 for the window itself, -2 for no such child.
    int partie(const VARIANT& enfant) const;
    // S_OK with the part in `p`; otherwise what to answer the reader.
    HRESULT enfant_connu(const VARIANT& enfant, int& p) const;

    LONG references_ = 1;
    SourceAcces* source_;
};

} // namespace dalmor::windows
