#pragma once
// A small media tree that passes the checker with no finding, and the makings
// of the mistakes the tests put into it: files as the magazine's team writes
// them (Windows-1252, CR LF), sounds, banners.

#include "banners/tests/vue_banniere_gif.h"
#include "platform/testing/arbre_qt.h"

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QFile>
#include <QImage>
#include <QString>
#include <QtEndian>

namespace dalmor::atelier::test {

using ArbreTemporaire = dalmor::test::ArbreTemporaireQt;
constexpr auto cp1252 = &dalmor::test::cp1252_qt;

// Windows-1252 with CR LF, as the team writes its files.
inline QByteArray windows(const QString& texte)
{
    QString t = texte;
    t.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    return cp1252(t);
}

// A WAV file: `format` 1 is PCM; 3 is floating point.
inline QByteArray wav(double secondes, int format = 1, int bits = 16, int taux = 8000)
{
    const int octets_par_echantillon = bits / 8;
    const int n = static_cast<int>(secondes * taux);
    QByteArray donnees(n * octets_par_echantillon, '\0');
    QByteArray fmt(16, '\0');
    qToLittleEndian<quint16>(format, fmt.data());
    qToLittleEndian<quint16>(1, fmt.data() + 2);
    qToLittleEndian<quint32>(taux, fmt.data() + 4);
    qToLittleEndian<quint32>(taux * octets_par_echantillon, fmt.data() + 8);
    qToLittleEndian<quint16>(octets_par_echantillon, fmt.data() + 12);
    qToLittleEndian<quint16>(bits, fmt.data() + 14);
    const auto morceau = [](const char* id, const QByteArray& corps) {
        QByteArray t(4, '\0');
        qToLittleEndian<quint32>(corps.size(), t.data());
        return QByteArray(id) + t + corps;
    };
    const QByteArray corps = "WAVE" + morceau("fmt ", fmt) + morceau("data", donnees);
    return morceau("RIFF", corps);
}

// The tests' animated GIF, its frames 100 ms apart, as a banner should be.
inline QByteArray gif_lent(int largeur, int hauteur)
{
    QByteArray g = dalmor::test::gif_anime(largeur, hauteur);
    for (qsizetype i = g.indexOf("\x21\xF9\x04"); i >= 0; i = g.indexOf("\x21\xF9\x04", i + 1))
        g[i + 4] = 10; // hundredths of a second
    return g;
}

// A still GIF: the tests' GIF without its loop and its second frame.
inline QByteArray gif_fixe(int largeur, int hauteur)
{
    const QByteArray g = dalmor::test::gif_anime(largeur, hauteur, false);
    return g.left(g.indexOf("\x21\xF9\x04", g.indexOf("\x21\xF9\x04") + 1)) + ';';
}

inline QByteArray png(int largeur, int hauteur)
{
    QImage image(largeur, hauteur, QImage::Format_RGB32);
    image.fill(QColor(20, 40, 120));
    QByteArray octets;
    QBuffer tampon(&octets);
    tampon.open(QIODevice::WriteOnly);
    image.save(&tampon, "PNG");
    return octets;
}

// The first bytes of a Windows program, as the checker tells one.
inline QByteArray programme_windows() { return QByteArray("MZ\x90\0\3\0\0\0", 8); }

inline const QString ini_sain = QStringLiteral(
    "[Numéro en cours]\n"          // 1
    "numero=60\n"                  // 2
    "[cyclage en secondes]\n"      // 3
    "duree=5\n"                    // 4
    "[Auteurs]\n"                  // 5
    "Copyright=Interface CD Zelvo - Orim et Sabu\n" // 6
    "[URL des bannières]\n"        // 7
    "1=https://www.example.org/\n" // 8
    "2=root\\zelvo\\docs\\page.html\n");  // 9

// One entry per catalogue: "@" on line 2, then author, code, path and
// description on lines 3 to 6.
inline QString catalogue(const QString& nom, const QString& code = QStringLiteral("S!F100!E!F"),
                  const QString& chemin = QStringLiteral("D:\\zelvo\\prog\\lancer.sh"),
                  const QString& descriptif = QStringLiteral("Un court descriptif."))
{
    return QStringLiteral("Catalogue de test\n@%1\nEditions Test\n%2\n%3\n%4\n").arg(nom, code, chemin, descriptif);
}

// A sound tree: it passes the checker with no finding.
class Arbre {
public:
    Arbre()
    {
        ecrire("zelvo/interface/interface.ini", windows(ini_sain));
        for (int n = 0; n <= 6; ++n)
            ecrire(QStringLiteral("zelvo/interface/txt/text_0%1.txt").arg(n),
                   windows(catalogue(QStringLiteral("Programme %1").arg(n))));
        ecrire("zelvo/interface/pub/1_a.gif", gif_fixe(466, 52));
        ecrire("zelvo/interface/pub/2_b.gif", gif_lent(466, 52));
        for (const char* son : {"sortiea", "sortieb", "tick", "tick2"})
            ecrire(QStringLiteral("zelvo/interface/sons/%1.wav").arg(QLatin1String(son)), wav(0.05));
        executable("zelvo/prog/lancer.sh");
        // The explorer's installer for both systems: Windows', and Linux's beside it.
        ecrire("zelvo/explorateur/setup.exe", programme_windows());
        executable("zelvo/explorateur/setup.sh");
        ecrire("zelvo/docs/page.html", "<html></html>");
    }

    QString racine() const { return arbre_.racine(); }
    QString chemin(const QString& relatif) const { return arbre_.racine() + QLatin1Char('/') + relatif; }
    void ecrire(const QString& relatif, const QByteArray& contenu) { arbre_.ecrire(relatif, contenu); }
    void effacer(const QString& relatif) { QFile::remove(chemin(relatif)); }
    void executable(const QString& relatif)
    {
        ecrire(relatif, "#!/bin/sh\nexit 0\n");
        QFile(chemin(relatif)).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    // Replaces a text of interface.ini.
    void ini(const QString& avant, const QString& apres)
    {
        QString t = ini_sain;
        t.replace(avant, apres);
        ecrire("zelvo/interface/interface.ini", windows(t));
    }

private:
    ArbreTemporaire arbre_;
};

} // namespace dalmor::atelier::test
