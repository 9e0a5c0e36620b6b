// The banner view: animated GIFs play and loop, anything else shows nothing,
// a new path replaces the old one, presses pass through.

#include "banners/vue_banniere.h"

#include "vue_banniere_gif.h"
#include "platform/testing/arbre_qt.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QMouseEvent>
#include <QMovie>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace dalmor {
namespace {

using ArbreTemporaire = test::ArbreTemporaireQt;
using test::gif_anime;

constexpr int attente_max_ms = 5000;

// Collects the messages Qt logs while alive.
class Messages {
public:
    Messages()
    {
        courant_ = this;
        avant_ = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& m) {
            if (!m.contains(QStringLiteral("XDG_RUNTIME_DIR")))
                courant_->recus << m;
        });
    }
    ~Messages()
    {
        qInstallMessageHandler(avant_);
        courant_ = nullptr;
    }
    QStringList recus;

private:
    static inline Messages* courant_ = nullptr;
    QtMessageHandler avant_;
};

// Backslash form of a native path, as the interface gives it.
QString cd(const QString& natif)
{
    QString c = natif;
    c.replace(QLatin1Char('/'), QLatin1Char('\\'));
    return c;
}

class VueBanniereTest : public ::testing::Test {
protected:
    ArbreTemporaire arbre;
    VueBanniere vue;

    VueBanniereTest()
    {
        vue.resize(473, 53);
        vue.show();
    }

    // Waits until the movie shown has stopped by itself (end or error).
    void attendre_arret()
    {
        if (vue.film()) {
            EXPECT_TRUE(QTest::qWaitFor([&] { return !vue.film() || vue.film()->state() == QMovie::NotRunning; },
                            attente_max_ms));
        }
    }

    // Waits for `n` more frames of the movie on show.
    bool attendre_images(int n)
    {
        if (!vue.film())
            return false;
        QSignalSpy images(vue.film(), &QMovie::frameChanged);
        return QTest::qWaitFor([&] { return images.count() >= n; }, attente_max_ms);
    }
};

TEST_F(VueBanniereTest, PlaysAnAnimatedGifUnscaledAndLoops)
{
    const QString gif = arbre.ecrire(QStringLiteral("pub/anime.gif"), gif_anime());
    vue.afficher(cd(gif));
    ASSERT_NE(vue.film(), nullptr);
    EXPECT_EQ(vue.film()->frameCount(), 2);
    EXPECT_EQ(vue.film()->state(), QMovie::Running);
    // Several times round both frames.
    ASSERT_TRUE(attendre_images(5));
    EXPECT_EQ(vue.film()->state(), QMovie::Running);
    const QImage image = vue.image().toImage();
    EXPECT_EQ(image.size(), QSize(4, 3));
    const QColor coin = image.pixelColor(0, 0);
    EXPECT_TRUE(coin == QColor(Qt::red) || coin == QColor(Qt::blue)) << coin.name().toStdString();

    // What is painted is the frame, at the top-left corner, not stretched.
    const QImage rendu = vue.grab().toImage();
    EXPECT_EQ(rendu.size(), QSize(473, 53));
    const QColor peint = rendu.pixelColor(0, 0);
    EXPECT_TRUE(peint == QColor(Qt::red) || peint == QColor(Qt::blue));
}

// A delay of 0 or 10 ms plays for 100 ms, as browsers play it; a frame with
// no delay at all too.
TEST_F(VueBanniereTest, ShortDelaysPlayAtTheFloor)
{
    QByteArray zero = gif_anime();
    for (qsizetype i = zero.indexOf("\x21\xF9\x04"); i >= 0; i = zero.indexOf("\x21\xF9\x04", i + 1))
        zero[i + 4] = 0;
    QByteArray sans = gif_anime();
    sans.replace(QByteArray("\x21\xF9\x04\x00\x02\x00\x00\x00", 8), QByteArray());
    for (const QByteArray& g : {zero, sans}) {
        vue.afficher(arbre.ecrire(QStringLiteral("pub/rapide.gif"), g));
        ASSERT_NE(vue.film(), nullptr);
        EXPECT_EQ(vue.film()->nextFrameDelay(), 100);
        ASSERT_TRUE(attendre_images(2));
        EXPECT_EQ(vue.film()->nextFrameDelay(), 100);
    }
}

TEST_F(VueBanniereTest, GifWithoutLoopCountLoopsAnyway)
{
    vue.afficher(arbre.ecrire(QStringLiteral("une_fois.gif"), gif_anime(4, 3, false)));
    ASSERT_NE(vue.film(), nullptr);
    EXPECT_EQ(vue.film()->loopCount(), 0);
    ASSERT_TRUE(attendre_images(6));
    EXPECT_FALSE(vue.image().isNull());
}

TEST_F(VueBanniereTest, ShowsNothingForWhatItCannotDecode)
{
    QByteArray absurde = gif_anime(65535, 65535);
    QByteArray grand = gif_anime(16000, 16000); // past Qt's own allocation limit
    QByteArray png;
    {
        QImage image(466, 52, QImage::Format_RGB32);
        image.fill(Qt::red);
        QBuffer tampon(&png);
        tampon.open(QIODevice::WriteOnly);
        image.save(&tampon, "PNG");
    }
    // One good frame and 50 GB of zeros that take no room: refused unread.
    const QString creux = arbre.ecrire(QStringLiteral("pub/creux.gif"), gif_anime().chopped(1));
    QFile(creux).resize(50LL << 30);
    struct Cas {
        const char* nom;
        QString chemin;
    };
    const Cas cas[] = {
        {"texte", arbre.ecrire(QStringLiteral("pub/lisezmoi.txt"), "Ceci n'est pas une image.\r\n")},
        {"texte .gif", arbre.ecrire(QStringLiteral("pub/faux.gif"), "GIF? non\r\n")},
        {"vide", arbre.ecrire(QStringLiteral("pub/vide.gif"), QByteArray())},
        {"tronque", arbre.ecrire(QStringLiteral("pub/tronque.gif"), gif_anime().left(40))},
        {"ecran absurde", arbre.ecrire(QStringLiteral("pub/absurde.gif"), absurde)},
        {"ecran trop grand", arbre.ecrire(QStringLiteral("pub/grand.gif"), grand)},
        // Only GIFs play, whatever else the decoders could read.
        {"PNG", arbre.ecrire(QStringLiteral("pub/image.gif"), png)},
        {"creux de 50 Go", creux},
        {"dossier", arbre.dossier(QStringLiteral("pub/sous")) + QLatin1Char('/')},
        // an empty banner folder gives the folder's own path
        {"dossier du CD", cd(arbre.racine() + QStringLiteral("/pub/"))},
        {"absent", arbre.racine() + QStringLiteral("/pub/absent.gif")},
        {"vide de chemin", QString()},
    };
    for (const Cas& c : cas) {
        SCOPED_TRACE(c.nom);
        Messages messages;
        vue.afficher(c.chemin);
        attendre_arret();
        EXPECT_TRUE(vue.image().isNull());
        EXPECT_EQ(vue.chemin(), c.chemin);
        EXPECT_TRUE(messages.recus.isEmpty()) << messages.recus.join(u'\n').toStdString();
        // Nothing painted: the strip beneath shows through.
        const QImage rendu = vue.grab().toImage();
        EXPECT_EQ(rendu.pixelColor(0, 0), rendu.pixelColor(1, 1));
    }
}

TEST_F(VueBanniereTest, NewPathReplacesTheBannerOnShow)
{
    const QString petit = arbre.ecrire(QStringLiteral("petit.gif"), gif_anime(4, 3));
    const QString large = arbre.ecrire(QStringLiteral("large.gif"), gif_anime(6, 5));
    vue.afficher(petit);
    ASSERT_TRUE(attendre_images(1));
    EXPECT_EQ(vue.image().size(), QSize(4, 3));

    const QMovie* avant = vue.film();
    vue.afficher(large);
    EXPECT_NE(vue.film(), avant);
    ASSERT_TRUE(attendre_images(2));
    EXPECT_EQ(vue.image().size(), QSize(6, 5));
    EXPECT_EQ(vue.chemin(), large);

    // Then a file it cannot show: the previous banner does not stay.
    vue.afficher(arbre.ecrire(QStringLiteral("note.txt"), "texte"));
    EXPECT_TRUE(vue.image().isNull());

    // And the same path again starts it afresh.
    vue.afficher(large);
    ASSERT_TRUE(attendre_images(1));
    EXPECT_EQ(vue.image().size(), QSize(6, 5));
}

TEST_F(VueBanniereTest, HiddenViewDoesNotAnimate)
{
    vue.afficher(arbre.ecrire(QStringLiteral("anime.gif"), gif_anime()));
    ASSERT_TRUE(attendre_images(1));
    vue.hide();
    EXPECT_EQ(vue.film()->state(), QMovie::Paused);
    vue.show();
    EXPECT_EQ(vue.film()->state(), QMovie::Running);

    // Given a banner while hidden, it waits to be shown to start.
    vue.hide();
    vue.afficher(arbre.ecrire(QStringLiteral("autre.gif"), gif_anime(5, 5)));
    EXPECT_EQ(vue.film()->state(), QMovie::NotRunning);
    vue.show();
    EXPECT_EQ(vue.film()->state(), QMovie::Running);
}

// Stands for Picture9, the strip whose click opens the banner's target.
class Bande : public QWidget {
public:
    using QWidget::QWidget;
    int appuis = 0;

protected:
    void mousePressEvent(QMouseEvent*) override { ++appuis; }
};

TEST(VueBanniereSouris, PressesReachTheStripBeneath)
{
    ArbreTemporaire arbre;
    QWidget fenetre;
    fenetre.resize(200, 100);
    Bande bande(&fenetre);
    bande.setGeometry(10, 10, 150, 50);
    VueBanniere vue(&fenetre); // created later: lies above the strip
    vue.setGeometry(5, 5, 160, 60);
    vue.afficher(arbre.ecrire(QStringLiteral("anime.gif"), gif_anime()));
    fenetre.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&fenetre));

    EXPECT_EQ(fenetre.childAt(QPoint(20, 20)), &bande);
    QTest::mouseClick(fenetre.windowHandle(), Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_EQ(bande.appuis, 1);
}

} // namespace
} // namespace dalmor
