#pragma once
// The animated banner of the strip: plays the GIF file it is given, looping
// for ever, unscaled at its top-left corner. A file outside the banner bounds
// (formats/bornes.h), a folder or a missing file shows nothing. Presses
// pass through it to the widget beneath (the strip's click handler).

#include <QPixmap>
#include <QString>
#include <QWidget>

class QMovie;

namespace dalmor {

class VueBanniere : public QWidget {
    Q_OBJECT
public:
    explicit VueBanniere(QWidget* parent = nullptr);
    ~VueBanniere() override;

    // Shows the file at this full path (backslashes allowed), replacing what
    // was shown, even when the path is the same.
    void afficher(const QString& chemin);

    // The path last given, as given.
    QString chemin() const { return chemin_; }
    // The frame on show; null when nothing is shown.
    QPixmap image() const;
    // The animation being played, if any (null for an undecodable file).
    const QMovie* film() const { return film_; }

signals:
    // Whether the file given last is an image the view plays, told at every
    // file given; false when it will show nothing.
    void presence(bool image);

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void arreter();
    void lancer();

    QString chemin_;
    QMovie* film_ = nullptr; // child of this widget
    bool en_erreur_ = false;
    bool image_montree_ = false;
    bool masquee_ = true; // between a hide event and the next show event
};

} // namespace dalmor
