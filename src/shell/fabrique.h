#pragma once
// The window's controls built from the control table: picture boxes, labels,
// the file list and the banner view, each placed on its design pixels with
// its font, colour and first state. The window wires their events; the
// makers' tools build the same controls to show what the window shows.

#include "state/controles.h"

#include <QFont>
#include <QImage>
#include <QListWidget>
#include <QWidget>
#include <array>

namespace dalmor {

class VueBanniere;

// A picture box: its picture at the top-left corner, unscaled and cut at the
// box's edges, over an optional background colour. The picture is painted
// when the box is first drawn: most boxes stay hidden for the whole run, and
// painting all of them would hold up the first frame.
class BoiteImage : public QWidget {
public:
    using QWidget::QWidget;
    void image(Controle c, qreal dpr);
    void fond(const QColor& c) { fond_ = c; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QImage image_;
    QColor fond_;
    Controle controle_{};
    qreal dpr_ = 1;
    bool a_peindre_ = false;
};

// The file list. Getting the focus selects nothing: the first arrow key then
// selects the first entry, as the user expects.
class ListeFichiers : public QListWidget {
public:
    using QListWidget::QListWidget;
    bool remplissage = false;

protected:
    void focusInEvent(QFocusEvent* e) override;
};

struct ControlesFenetre {
    std::array<QWidget*, nb_controles> widgets{};
    ListeFichiers* liste = nullptr;
    VueBanniere* banniere = nullptr;
    QWidget* operator[](Controle c) const { return widgets[static_cast<size_t>(c)]; }
};

// Builds every control of the table inside `fenetre`, at the design screen's
// density. Controls that take the pointer send their events to `filtre`.
ControlesFenetre creer_controles(QWidget* fenetre, QObject* filtre);

// The design face of a control, as the installed stand-in maps it.
QFont police(const Police& p);

// The Controle id a control widget carries, if it is one.
std::optional<Controle> controle_du_widget(const QObject* objet);

} // namespace dalmor
