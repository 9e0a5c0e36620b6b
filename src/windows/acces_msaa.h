#pragma once
// The machine's parts for screen readers on Windows (Active Accessibility):
// the window's client area is one object whose children are the parts the
// core's reading gives, in its order, each with the name, role, state,
// description and action the Linux readers get.

#include "parts/parties.h"
#include "geometry/point.h"

#include <windows.h>
#include <oleacc.h>

#include <optional>
#include <string>

namespace dalmor::windows {

// What the accessible objects ask of the window.
class SourceAcces {
public:
    virtual ~SourceAcces() = default;
    virtual const Contexte& contexte_lu() const = 0;
    virtual HWND fenetre() const = 0;
    // The list box, an object of its own for the readers.
    virtual HWND liste() const = 0;
    // Where a window rectangle of design pixels lies on the screen, and a
    // screen point on the window's design.
    virtual RECT sur_ecran(const Rectangle& r) const = 0;
    virtual Point en_design(POINT ecran) const = 0;
    virtual std::optional<Partie> partie_focalisee() const = 0;
    // A reader's action on the part: what a left press does, after the call returns.
    virtual void activer_plus_tard(Partie p) = 0;
    // What was last said away from the focus (help mode, a launch).
    virtual const std::string& annonce() const = 0;
};

// A part's child id: its place in the reader's order (parties_lues), from 1;
// 0 (CHILDID_SELF) for a part that is not there now.
LONG id_acces(const Contexte& ctx, Partie p);
// The child id of what is said away from the focus: an alert, not among the
// children, that the readers speak when told of it.
inline constexpr LONG id_annonce = 1000;

// What the window's objects share: COM's counting, no IDispatch, and a
// source that goes with the window.
class ObjetAccessible : public IAccessible {
public:
    explicit ObjetAccessible(SourceAcces& source) : source_(&source) {}
    virtual ~ObjetAccessible() = default;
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
    // What neither object offers.
    HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT enfant, BSTR* aide) override;
    HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* fichier, VARIANT enfant, long* sujet) override;
    HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT enfant, BSTR* raccourci) override;
    HRESULT STDMETHODCALLTYPE put_accName(VARIANT, BSTR) override;
    HRESULT STDMETHODCALLTYPE put_accValue(VARIANT, BSTR) override;

protected:
    SourceAcces* source_;

private:
    LONG references_ = 1;
};

// A UTF-8 text as a reader's string.
BSTR bstr(const std::string& utf8);
// An object as a VARIANT, or the child id when there is none.
void variant_objet(VARIANT* v, IDispatch* objet, LONG id);

// The window's client area: its children are the parts a reader finds, in
// the reading order; the list is an object of its own (acces_liste.h).
class AccesFenetre final : public ObjetAccessible {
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
    // The part a child id names: -1 for the window itself, -2 for no such
    // child, -3 for the announcement.
    int partie(const VARIANT& enfant) const;
    // S_OK with the part in `p`; otherwise what to answer the reader.
    HRESULT enfant_connu(const VARIANT& enfant, int& p) const;
    // The list box's own object.
    IDispatch* objet_liste() const;
};

} // namespace dalmor::windows
