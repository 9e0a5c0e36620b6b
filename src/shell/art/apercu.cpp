// Writes the skin, every picture and the icon as PNG files into a folder, and
// a few views of the skin with pictures or the focus marks shown over it, to
// look at the art.
//   dalmor_art_apercu FOLDER [DEVICE_PIXEL_RATIO]

#include "shell/art/art.h"
#include "shell/art/focus.h"
#include "shell/art/peinture.h"
#include "state/place.h"

#include <QDir>
#include <QGuiApplication>
#include <QPainter>
#include <cstdio>

using namespace dalmor;

namespace {

// Composes a view of the 800 x 600 window over a plain desktop colour: the skin first, then each
// listed control's picture at the top-left of its place, in list order, so a later picture paints
// over an earlier one.
QImage vue(qreal dpr, std::initializer_list<Controle> montrees)
{
    // The image holds the logical size times the density; setting the ratio lets every drawing
    // call below use logical window pixels.
    QImage img(QSize(800, 600) * dpr, QImage::Format_ARGB32_Premultiplied);
    img.setDevicePixelRatio(dpr);
    img.fill(QColor(58, 110, 165)); // a plain desktop
    QPainter p(&img);
    p.drawImage(QPointF(0, 0), peindre_peau(dpr));
    for (Controle c : montrees) {
        const QRect ou = art::place_image(c);
        QImage i = peindre_image(c, dpr);
        // a picture larger than its control is cut at the control
        const Rectangle boite = place_controle(c, twips_par_pixel_design);
        // Save and restore keep each control's clip from narrowing the clip of the next picture.
        p.save();
        p.setClipRect(QRect(boite.x, boite.y, boite.largeur, boite.hauteur));
        p.drawImage(QPointF(ou.topLeft()), i);
        p.restore();
    }
    return img;
}

} // namespace

int main(int argc, char** argv)
{
    // This must come before the application object is built; it lets the tool run without a
    // display, while a platform the caller already chose is kept.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s FOLDER [DEVICE_PIXEL_RATIO]\n", argv[0]);
        return 2;
    }
    const QDir dossier(QString::fromLocal8Bit(argv[1]));
    QDir().mkpath(dossier.path());
    // The density defaults to 1. Any other value, such as 2, adds "@2x" to each file name, so runs
    // at several densities can share one folder.
    const qreal dpr = argc > 2 ? QString::fromLocal8Bit(argv[2]).toDouble() : 1.0;
    const QString suffixe = dpr == 1.0 ? QString() : QStringLiteral("@%1x").arg(dpr);
    auto ecrire = [&](const QImage& img, const QString& nom) {
        const QString chemin = dossier.filePath(nom + suffixe + QStringLiteral(".png"));
        if (!img.save(chemin))
            std::fprintf(stderr, "cannot write %s\n", qPrintable(chemin));
    };
    ecrire(peindre_peau(dpr), QStringLiteral("peau"));
    ecrire(peindre_icone(), QStringLiteral("icone"));
    // Only controls that have a picture are written, under their name in the control table.
    for (const DefinitionControle& d : table_controles()) {
        const QImage img = peindre_image(d.id, dpr);
        if (!img.isNull())
            ecrire(img, QLatin1String(d.nom));
    }
    using C = Controle;
    // The skin alone, with no picture over it.
    ecrire(vue(dpr, {}), QStringLiteral("vue_bureau"));
    ecrire(vue(dpr, {C::zone_texte, C::Picture5, C::button_minimize, C::button_lancer,
                     C::french_flag_picture}),
           QStringLiteral("vue_composee_1"));
    ecrire(vue(dpr, {C::Picture1, C::button_quitter, C::button_explore_on, C::bouton_ouvrir_on,
                     C::english_flag_picture}),
           QStringLiteral("vue_composee_2"));
    ecrire(vue(dpr, {C::Picture4, C::button_aide, C::button_Telecharger}),
           QStringLiteral("vue_composee_3"));
    // every part's focus mark at once
    {
        QImage img = vue(dpr, {});
        QPainter p(&img);
        // The parts are walked by index, from 0 to nb_parties - 1, and every mark is painted onto
        // the same view.
        for (int i = 0; i < nb_parties; ++i)
            art::peindre_focus(p, static_cast<Partie>(i));
        p.end();
        ecrire(img, QStringLiteral("vue_focus"));
    }
    // every picture at four times the density on one sheet
    {
        // The sheet is a fixed 1400 x 1200 pixels at a ratio of 1. The pictures are laid out in
        // rows with a 10-pixel margin, each with its name above it. When the next picture would
        // pass the right margin, a new row starts below the tallest picture of the last row plus
        // 24.
        QImage planche(1400, 1200, QImage::Format_ARGB32_Premultiplied);
        planche.fill(QColor(58, 110, 165));
        QPainter p(&planche);
        p.setPen(Qt::white);
        int x = 10, y = 10, rangee = 0;
        for (const DefinitionControle& d : table_controles()) {
            const QImage i = peindre_image(d.id, 4.0);
            if (i.isNull() || d.id == Controle::zone_texte)
                continue; // the panel is the green screen, seen on the skin
            if (x + i.width() > planche.width() - 10) {
                x = 10;
                y += rangee + 24;
                rangee = 0;
            }
            // Setting the ratio to 1 makes the copy draw at its full pixel size: a picture painted
            // at 4 fills four times its logical width.
            QImage brute = i;
            brute.setDevicePixelRatio(1);
            p.drawImage(QPoint(x, y + 14), brute);
            p.drawText(QPoint(x, y + 10), QLatin1String(d.nom));
            x += i.width() + 14;
            rangee = std::max(rangee, i.height() + 14);
        }
        // The icon is only painted at 32 pixels, so it is scaled to 128 to match the pictures
        // beside it.
        QImage icone = peindre_icone().scaled(128, 128);
        p.drawImage(QPoint(x, y + 14), icone);
        p.drawText(QPoint(x, y + 10), QStringLiteral("icone (x4)"));
        p.end();
        // The sheet is always made at four times the density, so its file name carries no density
        // suffix.
        planche.save(dossier.filePath(QStringLiteral("planche.png")));
    }
    // close-ups at three times the density
    const QImage fine = peindre_peau(3.0);
    const struct {
        const char* nom;
        QRect r;
    } details[] = {
        {"detail_haut", {170, 0, 330, 130}},     {"detail_boutons", {470, 0, 330, 320}},
        {"detail_engrenage", {0, 150, 200, 260}}, {"detail_roue", {470, 300, 250, 280}},
        {"detail_logo", {60, 380, 440, 220}},
    };
    for (const auto& d : details) {
        // The boxes are in logical pixels and the skin is painted at 3, so both the corner and the
        // size are tripled. For example, detail_roue (470, 300, 250 x 280) is cut at pixel (1410,
        // 900), 750 x 840 pixels.
        QImage c = fine.copy(QRect(d.r.topLeft() * 3, d.r.size() * 3));
        c.setDevicePixelRatio(1);
        c.save(dossier.filePath(QLatin1String(d.nom) + QStringLiteral(".png")));
    }
    return 0;
}
