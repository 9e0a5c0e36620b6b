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
#include <functional>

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
    // Whether the background colour is painted; without it the box shows
    // what lies beneath.
    void fond_visible(bool visible);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QImage image_;
    QColor fond_;
    bool fond_visible_ = true;
    Controle controle_{};
    qreal dpr_ = 1;
    bool a_peindre_ = false;
};

// The file list, as a list box of the period: entries drawn whole and
// unshortened (the box cuts what does not fit), whole rows only, and only
// the left button selecting. Getting the focus selects nothing: the first
// arrow key then selects the first entry, as the user expects.
class ListeFichiers : public QListWidget {
public:
    explicit ListeFichiers(QWidget* parent = nullptr);
    bool remplissage = false;
    // A double-click of the left button anywhere in the box, on an entry or not.
    std::function<void()> double_clic;
    // Height of one row, in pixels.
    int hauteur_ligne() const;

protected:
    void focusInEvent(QFocusEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    void lignes_entieres();
    // The press lands below the last entry.
    bool sous_les_entrees(const QMouseEvent* e) const;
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
