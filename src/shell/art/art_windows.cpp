// Paints, on the build machine, every picture the Windows program embeds, at
// the normal density and at twice it, and writes the resource script and the
// header that name them:
//   dalmor_art_windows FOLDER
// writes into FOLDER peau.png, peau@2x.png (the skin, opaque: the window's
// outline clips it, and a window without alpha would show the soft edge's
// pixels darkened), every control's picture under the control's name, the
// focus mark round each part (marque_N.png, cut to where it is drawn),
// icone.ico, art.rc and art_windows.h; and forme.txt, the window's outline
// as the program applies it (one rectangle a line: x y width height), for the
// checks of the real window.

#include "shell/art/art.h"
#include "shell/art/focus.h"

#include "parts/parties.h"
#include "platform/plateforme_enregistreuse.h"
#include "shape/forme.h"
#include "state/vue_memoire.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImageWriter>
#include <QPainter>
#include <cstdio>

using namespace dalmor;

namespace {

// Resource numbers: the skin, then two per control and two per part (the
// picture at the normal density, then at twice it).
constexpr int id_icone = 1;
constexpr int id_peau = 100;
constexpr int id_images = 200;
constexpr int id_marques = 300;
constexpr int densites[] = {1, 2};

QString nom_fichier(const QString& nom, int densite)
{
    return nom + (densite == 1 ? QString() : QStringLiteral("@%1x").arg(densite)) + QStringLiteral(".png");
}

// The place of the mark round a part, in whole window pixels: the outline it
// follows, widened by the half of its widest stroke.
QRect place_marque(Partie p)
{
    const QPainterPath contour = art::contour_focus(p);
    if (contour.isEmpty())
        return {};
    return contour.boundingRect().adjusted(-4, -4, 4, 4).toAlignedRect().intersected(QRect(0, 0, 800, 600));
}

QImage marque(Partie p, const QRect& place, int densite)
{
    QImage img(place.size() * densite, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter peintre(&img);
    peintre.scale(densite, densite);
    peintre.translate(-place.topLeft());
    art::peindre_focus(peintre, p);
    return img;
}

} // namespace

int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    const QDir dossier(QDir(QString::fromLocal8Bit(argv[1])).absolutePath());
    if (!QDir().mkpath(dossier.path())) {
        std::fprintf(stderr, "cannot make %s\n", argv[1]);
        return 1;
    }
    bool ok = true;
    QString rc = QStringLiteral("// Written by dalmor_art_windows.\n");
    auto ecrire = [&](const QImage& img, const QString& fichier, int id) {
        const QString chemin = dossier.filePath(fichier);
        if (!img.save(chemin, "PNG")) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(chemin));
            ok = false;
        }
        rc += QStringLiteral("%1 RCDATA \"%2\"\n").arg(id).arg(chemin);
    };

    for (int densite : densites) {
        QImage peau = peindre_peau(densite).convertToFormat(QImage::Format_ARGB32).convertToFormat(QImage::Format_RGB32);
        ecrire(peau, nom_fichier(QStringLiteral("peau"), densite), id_peau + densite - 1);
    }

    QString entete = QStringLiteral(
        "// Written by dalmor_art_windows: the pictures embedded in DALMOR.EXE.\n"
        "#pragma once\n\n"
        "namespace dalmor::art_windows {\n\n"
        "inline constexpr int icone = %1;\n"
        "// The skin at the normal density and at twice it.\n"
        "inline constexpr int peau[2] = {%2, %3};\n\n"
        "// Each control's picture, in the order of the control table (0: none).\n"
        "inline constexpr int images[][2] = {\n")
                          .arg(id_icone)
                          .arg(id_peau)
                          .arg(id_peau + 1);
    for (const DefinitionControle& d : table_controles()) {
        const int base = id_images + 2 * static_cast<int>(d.id);
        bool a_image = false;
        for (int densite : densites) {
            const QImage img = peindre_image(d.id, densite);
            if (img.isNull())
                continue;
            a_image = true;
            ecrire(img, nom_fichier(QLatin1String(d.nom), densite), base + densite - 1);
        }
        entete += a_image ? QStringLiteral("    {%1, %2}, // %3\n").arg(base).arg(base + 1).arg(QLatin1String(d.nom))
                          : QStringLiteral("    {0, 0}, // %1\n").arg(QLatin1String(d.nom));
    }
    entete += QStringLiteral(
        "};\n\n"
        "// The focus mark round a part, where it lies on the window (window pixels).\n"
        "struct Marque {\n"
        "    int gauche, haut, largeur, hauteur;\n"
        "    int images[2];\n"
        "};\n"
        "// By part, in the order of the parts table (0 x 0: no mark).\n"
        "inline constexpr Marque marques[] = {\n");
    for (const DefinitionPartie& d : table_parties()) {
        const QRect place = place_marque(d.id);
        const int base = id_marques + 2 * static_cast<int>(d.id);
        if (place.isEmpty()) {
            entete += QStringLiteral("    {0, 0, 0, 0, {0, 0}},\n");
            continue;
        }
        for (int densite : densites)
            ecrire(marque(d.id, place, densite),
                   nom_fichier(QStringLiteral("marque_%1").arg(static_cast<int>(d.id)), densite), base + densite - 1);
        entete += QStringLiteral("    {%1, %2, %3, %4, {%5, %6}},\n")
                      .arg(place.x())
                      .arg(place.y())
                      .arg(place.width())
                      .arg(place.height())
                      .arg(base)
                      .arg(base + 1);
    }
    entete += QStringLiteral("};\n\n} // namespace dalmor::art_windows\n");

    // The icon: the logo mark at the sizes the desktop asks for.
    {
        const QString chemin = dossier.filePath(QStringLiteral("icone.ico"));
        QImageWriter w(chemin, "ico");
        if (!w.write(peindre_icone())) {
            std::fprintf(stderr, "cannot write %s: %s\n", qPrintable(chemin), qPrintable(w.errorString()));
            ok = false;
        }
        rc += QStringLiteral("%1 ICON \"%2\"\n").arg(id_icone).arg(chemin);
    }

    // The outline at the design density, as start-up builds it.
    QString forme;
    {
        Etat etat;
        Regions regions;
        VueMemoire vue;
        PlateformeEnregistreuse plateforme;
        Contexte ctx{etat, vue, plateforme, regions};
        // Held here: a loop over the rectangles of the returned temporary
        // would read them after it is gone.
        const auto contour = creer_forme(ctx, 1.0f, 1.0f, 0, 0);
        for (const Rectangle& r : contour.rectangles())
            forme += QStringLiteral("%1 %2 %3 %4\n").arg(r.x).arg(r.y).arg(r.largeur).arg(r.hauteur);
    }

    for (const auto& [nom, texte] : {std::pair{QStringLiteral("forme.txt"), forme},std::pair{QStringLiteral("art.rc"), rc},
                                     std::pair{QStringLiteral("art_windows.h"), entete}}) {
        QFile f(dossier.filePath(nom));
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(texte.toUtf8()) < 0) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(f.fileName()));
            ok = false;
        }
    }
    return ok ? 0 : 1;
}
