#pragma once
// The keyboard's focus mark over the whole window: a layer above every
// control that lets the pointer through and paints the mark round the focused
// part, and nothing at all while the mark is off.

#include "parts/parties.h"

#include <QWidget>
#include <optional>

namespace dalmor {

class MarqueFocus : public QWidget {
public:
    explicit MarqueFocus(QWidget* fenetre);
    // The part to mark, or none: the layer then hides and costs nothing.
    void marquer(std::optional<Partie> partie);
    std::optional<Partie> partie() const { return partie_; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    std::optional<Partie> partie_;
};

} // namespace dalmor
