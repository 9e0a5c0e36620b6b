/*
 * Shows the focus mark on a window-sized layer, which is refitted and raised each time a part is
 * marked and hidden when none is.
 */
#include "shell/marque_focus.h"

#include "shell/art/focus.h"

#include <QPainter>

namespace dalmor {

MarqueFocus::MarqueFocus(QWidget* fenetre) : QWidget(fenetre)
{
    setObjectName(QStringLiteral("marque_focus"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_TranslucentBackground);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(fenetre->rect());
    hide();
}

void MarqueFocus::marquer(std::optional<Partie> partie)
{
    // Visibility is compared too, so a set part whose layer is not shown still gets shown again.
    if (partie == partie_ && isVisible() == partie.has_value())
        return;
    partie_ = partie;
    if (partie_) {
        // The window may have changed size since construction; raise keeps the layer above
        // controls made after it.
        setGeometry(parentWidget()->rect());
        raise();
        show();
    } else {
        hide();
    }
    update();
}

void MarqueFocus::paintEvent(QPaintEvent*)
{
    if (!partie_)
        return;
    QPainter p(this);
    art::peindre_focus(p, *partie_);
}

} // namespace dalmor
