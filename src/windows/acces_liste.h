#pragma once
// The file list for screen readers on Windows: the list box answers for
// itself with this object, whose children are its entries, named as the
// core reads them (the highlighted one described by its record), rather than
// with the system's proxy, which differs between systems and says nothing of
// a list drawn by its owner.

#include "windows/acces_msaa.h"

namespace dalmor::windows {

class AccesListe final : public ObjetAccessible {
public:
    using ObjetAccessible::ObjetAccessible;

    // IAccessible
    HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override;
    HRESULT STDMETHODCALLTYPE get_accChildCount(long* n) override;
    HRESULT STDMETHODCALLTYPE get_accChild(VARIANT enfant, IDispatch** objet) override;
    HRESULT STDMETHODCALLTYPE get_accName(VARIANT enfant, BSTR* nom) override;
    HRESULT STDMETHODCALLTYPE get_accValue(VARIANT enfant, BSTR* valeur) override;
    HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT enfant, BSTR* description) override;
    HRESULT STDMETHODCALLTYPE get_accRole(VARIANT enfant, VARIANT* role) override;
    HRESULT STDMETHODCALLTYPE get_accState(VARIANT enfant, VARIANT* etat) override;
    HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* focus) override;
    HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* choix) override;
    HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT enfant, BSTR* action) override;
    HRESULT STDMETHODCALLTYPE accSelect(long drapeaux, VARIANT enfant) override;
    HRESULT STDMETHODCALLTYPE accLocation(long* x, long* y, long* l, long* h, VARIANT enfant) override;
    HRESULT STDMETHODCALLTYPE accNavigate(long sens, VARIANT depart, VARIANT* arrivee) override;
    HRESULT STDMETHODCALLTYPE accHitTest(long x, long y, VARIANT* enfant) override;
    HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT enfant) override;

private:
    // The entry a child id names (0-based), -1 for the list itself, -2 for none.
    int entree(const VARIANT& enfant) const;
    HRESULT enfant_connu(const VARIANT& enfant, int& e) const;
    int nombre() const;
    int choisie() const;
    bool a_le_focus() const;
};

// The list's highlighted entry to the readers: the focus event for it while
// the list has the keyboard focus, and with `choix`, the selection event.
void signaler_entree(HWND liste, bool choix);

} // namespace dalmor::windows
