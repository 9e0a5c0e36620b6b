#include "shell/art/couleurs.h"

#include <QHash>
#include <QMutex>

namespace dalmor::art {

QColor rgba(int r, int g, int b, int a) { return QColor(r, g, b, a); }

QFont police(const char* famille, int pixels, QFont::Weight poids, bool italique)
{
    QFont f(QString::fromLatin1(famille));
    f.setPixelSize(pixels);
    f.setWeight(poids);
    f.setItalic(italique);
    f.setStyleStrategy(QFont::PreferAntialias);
    // Unhinted outlines keep the same shapes and widths at every density.
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

// Text as a path, centred on a point. Glyph outlines are made once per text
// and face: every part of the skin is painted again for each picture.
QPainterPath texte(const QString& t, const QFont& f, QPointF centre, qreal espacement)
{
    static QMutex garde;
    static QHash<QString, QPainterPath> faits;
    const QString cle = t + QLatin1Char('|') + f.key() + QLatin1Char('|') + QString::number(espacement);
    QPainterPath p;
    {
        QMutexLocker verrou(&garde);
        auto it = faits.constFind(cle);
        if (it != faits.constEnd()) {
            p = *it;
        } else {
            QFont g = f;
            if (espacement != 0)
                g.setLetterSpacing(QFont::AbsoluteSpacing, espacement);
            p.addText(0, 0, g, t);
            faits.insert(cle, p);
        }
    }
    return p.translated(centre - p.boundingRect().center());
}

// Engraved lettering: a light lip below, the dark cut above.
void graver(QPainter& p, const QPainterPath& t, const QColor& couleur, int lumiere_alpha)
{
    p.fillPath(t.translated(0.6, 0.9), rgba(255, 255, 255, lumiere_alpha));
    p.fillPath(t, couleur);
}

bool rencontre(const QRectF& zone, const QRectF& bornes) { return zone.intersects(bornes); }

} // namespace dalmor::art
