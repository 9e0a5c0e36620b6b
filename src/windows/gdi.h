#pragma once
// GDI objects with one owner each: the object is deleted once, by whoever
// holds it last, and a handle lent to the system (a list box's font, a
// brush answered to WM_CTLCOLORLISTBOX) stays the owner's.

#include <windows.h>

#include <utility>

namespace dalmor::windows {

template <typename H> class ObjetGdi {
public:
    ObjetGdi() = default;
    explicit ObjetGdi(H h) : h_(h) {}
    ~ObjetGdi() { liberer(); }
    ObjetGdi(ObjetGdi&& autre) noexcept : h_(std::exchange(autre.h_, nullptr)) {}
    ObjetGdi& operator=(ObjetGdi&& autre) noexcept
    {
        if (this != &autre) {
            liberer();
            h_ = std::exchange(autre.h_, nullptr);
        }
        return *this;
    }
    ObjetGdi(const ObjetGdi&) = delete;
    ObjetGdi& operator=(const ObjetGdi&) = delete;

    H get() const { return h_; }
    explicit operator bool() const { return h_ != nullptr; }
    // Gives the object away (to the system, which then deletes it).
    H lacher() { return std::exchange(h_, nullptr); }

private:
    void liberer()
    {
        if (h_)
            DeleteObject(h_);
        h_ = nullptr;
    }
    H h_ = nullptr;
};

using PoliceGdi = ObjetGdi<HFONT>;
using PinceauGdi = ObjetGdi<HBRUSH>;
using BitmapGdi = ObjetGdi<HBITMAP>;
using RegionGdi = ObjetGdi<HRGN>;

// A memory device context, deleted with its scope.
class ContexteMemoire {
public:
    explicit ContexteMemoire(HDC modele) : dc_(CreateCompatibleDC(modele)) {}
    ~ContexteMemoire()
    {
        if (dc_)
            DeleteDC(dc_);
    }
    ContexteMemoire(const ContexteMemoire&) = delete;
    ContexteMemoire& operator=(const ContexteMemoire&) = delete;
    HDC get() const { return dc_; }

private:
    HDC dc_;
};

// A window's device context, released with its scope.
class ContexteFenetre {
public:
    explicit ContexteFenetre(HWND h) : h_(h), dc_(GetDC(h)) {}
    ~ContexteFenetre()
    {
        if (dc_)
            ReleaseDC(h_, dc_);
    }
    ContexteFenetre(const ContexteFenetre&) = delete;
    ContexteFenetre& operator=(const ContexteFenetre&) = delete;
    HDC get() const { return dc_; }

private:
    HWND h_;
    HDC dc_;
};

// An object selected into a context for a scope, the old one put back after.
class Selection {
public:
    Selection(HDC dc, HGDIOBJ objet) : dc_(dc), ancien_(SelectObject(dc, objet)) {}
    ~Selection() { SelectObject(dc_, ancien_); }
    Selection(const Selection&) = delete;
    Selection& operator=(const Selection&) = delete;

private:
    HDC dc_;
    HGDIOBJ ancien_;
};

} // namespace dalmor::windows
