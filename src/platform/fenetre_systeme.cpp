/*
 * Answers window-system questions and shapes windows, choosing between Wayland and X11 by the name
 * of Qt's platform. Every X11 call uses the display taken from Qt's native interface; where there
 * is none, the X11-only functions return false or nothing. Under Wayland the input region goes
 * through Qt's mask; under X11 both input and visible outlines go through the X Shape extension,
 * with logical regions first scaled to device pixels.
 */
#include "platform/fenetre_systeme.h"

#include <QGuiApplication>
#include <QRegion>
#include <QWindow>

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/shape.h>

#include <string>
#include <vector>

namespace dalmor {

namespace {

Display* affichage_x11()
{
    // Null both before the application object exists and when Qt is not running on X11.
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->display() : nullptr;
}

bool sous_wayland() { return QGuiApplication::platformName().startsWith(QLatin1String("wayland")); }

// Sets one kind of X shape (ShapeBounding, ShapeInput) of the window to
// `region`, in device pixels.
bool forme_x11(QWindow* fenetre, const QRegion& region, int genre)
{
    Display* d = affichage_x11();
    // A window with no native handle yet is refused here, so winId() below is never reached for
    // it.
    if (!d || !fenetre || !fenetre->handle())
        return false;
    int evenement = 0, erreur = 0, majeure = 0, mineure = 0;
    // Without the Shape extension nothing is sent and the caller learns of it through false.
    if (!XShapeQueryExtension(d, &evenement, &erreur) || !XShapeQueryVersion(d, &majeure, &mineure))
        return false;
    // The input shape came with version 1.1 of the extension.
    if (genre == ShapeInput && majeure == 1 && mineure < 1)
        return false;
    std::vector<XRectangle> rects;
    rects.reserve(static_cast<size_t>(region.rectCount()));
    for (const QRect& r : region)
        rects.push_back({static_cast<short>(r.x()), static_cast<short>(r.y()),
                         static_cast<unsigned short>(r.width()), static_cast<unsigned short>(r.height())});
    // ShapeSet replaces the window's earlier shape of this kind rather than adding to it.
    XShapeCombineRectangles(d, static_cast<Window>(fenetre->winId()), genre, 0, 0, rects.data(),
                            static_cast<int>(rects.size()), ShapeSet, Unsorted);
    // Sends the request at once instead of waiting for the next read of the event queue.
    XFlush(d);
    return true;
}

// A region in logical pixels, as device pixels of the window.
QRegion en_appareil(const QRegion& region, qreal echelle)
{
    QRegion r;
    for (const QRect& rect : region) {
        // Both corners are scaled and rounded on their own, so touching rectangles stay touching:
        // x 10 width 5 at scale 1.5 gives corners 15 and 22.5, rounded to 23, so device columns 15
        // to 22; a neighbour at x 15 starts at 23.
        const QPoint a = (QPointF(rect.topLeft()) * echelle).toPoint();
        const QPoint b = (QPointF(rect.topLeft() + QPoint(rect.width(), rect.height())) * echelle).toPoint();
        r += QRect(a, b - QPoint(1, 1));
    }
    return r;
}

} // namespace

bool composition_active()
{
    if (sous_wayland())
        return true;
    Display* d = affichage_x11();
    if (!d)
        return false;
    // One compositing-manager selection exists per screen, named with the screen's number.
    const std::string nom = "_NET_WM_CM_S" + std::to_string(DefaultScreen(d));
    const Atom selection = XInternAtom(d, nom.c_str(), False);
    return selection != None && XGetSelectionOwner(d, selection) != None;
}

std::optional<Qt::MouseButtons> boutons_tenus()
{
    Display* d = affichage_x11();
    if (!d)
        return std::nullopt;
    Window racine = 0, enfant = 0;
    int rx = 0, ry = 0, x = 0, y = 0;
    unsigned int masque = 0;
    // Fails when the pointer is on another screen of the display.
    if (!XQueryPointer(d, DefaultRootWindow(d), &racine, &enfant, &rx, &ry, &x, &y, &masque))
        return std::nullopt;
    Qt::MouseButtons tenus;
    tenus.setFlag(Qt::LeftButton, masque & Button1Mask);
    tenus.setFlag(Qt::MiddleButton, masque & Button2Mask);
    tenus.setFlag(Qt::RightButton, masque & Button3Mask);
    return tenus;
}

bool deplacement_tout_bouton() { return sous_wayland(); }

bool repetition_sans_relache()
{
    if (sous_wayland())
        return true;
    Display* d = affichage_x11();
    if (!d)
        return false;
    Bool prise = False;
    // The server reports in `prise` whether it took the setting.
    XkbSetDetectableAutoRepeat(d, True, &prise);
    XFlush(d);
    return prise == True;
}

bool forme_saisie(QWindow* fenetre, const QRegion& region)
{
    if (!fenetre || !fenetre->handle())
        return false;
    if (sous_wayland()) {
        // A Wayland window's mask is its input region; the surface keeps its alpha.
        fenetre->setMask(region);
        return true;
    }
    return forme_x11(fenetre, en_appareil(region, fenetre->devicePixelRatio()), ShapeInput);
}

bool forme_visible_appareil(QWindow* fenetre, const QRegion& region)
{
    // The region is already in device pixels, so it is passed through unscaled.
    return forme_x11(fenetre, region, ShapeBounding);
}

} // namespace dalmor
