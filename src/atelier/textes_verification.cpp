/*
 * Gives the checker's jobs Qt-typed access to the core's readers, converting strings through ss/qs
 * and byte views through sv in one place, plus the helpers that word a finding. The encoding
 * helpers work on a file's raw bytes. utf8_accentue finds where valid UTF-8 first leaves ASCII.
 * accents_mal_lus shows what such characters become under Windows-1252. ligne_lue quotes the line
 * around a byte offset as that reading would show it. premier_manquant walks a path below a root
 * to name the first component missing on disc.
 */
#include "atelier/textes_verification.h"

#include "formats/chemins.h"
#include "formats/fichiers.h"
#include "formats/lecteur.h"
#include "formats/texte.h"
#include "platform/ouverture.h"
#include "platform/passerelle_qt.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QStringDecoder>

#include <algorithm>

namespace dalmor::atelier::verification {

QString chemin_natif_qt(const QString& chemin) { return qs(chemin_natif(ss(chemin))); }
QString lire_profil_qt(const QString& section, const QString& cle, const QString& defaut, const QString& chemin,
                       int taille_tampon)
{
    return qs(lire_profil(ss(section), ss(cle), ss(defaut), ss(chemin), taille_tampon));
}
std::optional<int> ligne_profil_qt(const QString& section, const QString& cle, const QString& chemin)
{
    return ligne_profil(ss(section), ss(cle), ss(chemin));
}
SectionProfil section_profil_qt(const QString& section, const QString& chemin) { return section_profil(ss(section), ss(chemin)); }
std::optional<QByteArray> lire_fichier_qt(const QString& natif, qint64 max)
{
    if (std::optional<std::string> lus = lire_fichier(ss(natif), max))
        return QByteArray::fromStdString(*lus);
    return std::nullopt;
}
QString depuis_cp1252_qt(QByteArrayView octets) { return qs(depuis_cp1252(sv(octets))); }
QString decoder_qt(QByteArrayView octets) { return qs(LecteurArticles::decoder_article(sv(octets))); }
bool est_fichier_qt(const QString& natif) { return est_fichier(ss(natif)); }
bool est_url_qt(const QString& cible) { return est_url(ss(cible)); }

QString guillemets(const QString& s) { return QStringLiteral("« %1 »").arg(s); }

QString enumeration(const QStringList& l)
{
    // An empty list gives an empty string through value(0), and one item gives itself; ["a", "b",
    // "c"] joins "a, b" and then appends " et c".
    if (l.size() <= 1)
        return l.value(0);
    return l.first(l.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" et ") + l.last();
}

// One decimal under ten seconds and none from ten up, with the French comma: 1.5 gives "1,5 s",
// 12.3 gives "12 s".
QString secondes(double s) { return QLocale(QLocale::French).toString(s, 'f', s < 10 ? 1 : 0) + QStringLiteral(" s"); }

QString coupe_49(const QString& entier, const QString& coupe, const QString& effet)
{
    return QStringLiteral("valeur de %1 caractères coupée aux %2 premiers : %3 %4")
        .arg(entier.size())
        .arg(coupe.size())
        .arg(effet, guillemets(coupe));
}

std::optional<qsizetype> utf8_mal_lu(QByteArrayView octets)
{
    const auto hors_ascii = std::find_if(octets.begin(), octets.end(), [](char c) { return uchar(c) >= 0x80; });
    if (hors_ascii == octets.end())
        return std::nullopt;
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString texte = utf8.decode(octets);
    // Invalid UTF-8 gives no offset, even when bytes above 0x7F are present.
    if (utf8.hasError())
        return std::nullopt;
    // The offset of the first byte above 0x7F: "caf\xC3\xA9" gives 3.
    return hors_ascii - octets.begin();
}

std::optional<qsizetype> utf8_accentue(QByteArrayView octets)
{
    const qsizetype bom = octets.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    // The mark is sliced off so that its bytes are not taken for an accent, and its three bytes
    // are added back: the mark then "\xC3\xA9" gives 0 + 3 = 3.
    if (const auto pos = utf8_mal_lu(octets.sliced(bom)))
        return *pos + bom;
    return std::nullopt;
}

QString accents_mal_lus(QByteArrayView octets)
{
    constexpr qsizetype exemples = 4;
    const QString texte = QString::fromUtf8(octets);
    QStringList vus, dits;
    for (const QChar c : texte) {
        // Skips ASCII, the byte order mark, surrogate halves, spaces and characters already shown,
        // so every example is a distinct character.
        if (c.unicode() < 0x80 || c.unicode() == 0xFEFF || c.isSurrogate() || c.isSpace() || vus.contains(QString(c)))
            continue;
        vus << QString(c);
        // The character is re-encoded to UTF-8 and those bytes are decoded as Windows-1252.
        dits << QStringLiteral("« %1 » devient « %2 »").arg(c).arg(depuis_cp1252_qt(QString(c).toUtf8()));
        if (dits.size() == exemples)
            break;
    }
    return dits.join(QStringLiteral(", "));
}

bool utf16(QByteArrayView octets)
{
    return octets.startsWith("\xFF\xFE") || octets.startsWith("\xFE\xFF");
}

QString ligne_lue(QByteArrayView octets, qsizetype pos)
{
    qsizetype debut = pos, fin = pos;
    // Both scans stop at CR or LF, so any line ending cuts the line; pos must lie between 0 and
    // the size.
    while (debut > 0 && octets[debut - 1] != '\n' && octets[debut - 1] != '\r')
        --debut;
    while (fin < octets.size() && octets[fin] != '\n' && octets[fin] != '\r')
        ++fin;
    QString l = depuis_cp1252_qt(octets.sliced(debut, fin - debut)).trimmed();
    if (l.size() > 60)
        l = l.left(59) + QStringLiteral("…");
    return l;
}

QString premier_manquant(const QString& natif, const QString& racine)
{
    const QString propre = QDir::cleanPath(natif);
    QString relatif = QDir(racine).relativeFilePath(propre);
    if (relatif.startsWith(QStringLiteral("..")))
        return {};
    const QStringList parties = relatif.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QString chemin = racine;
    for (qsizetype i = 0; i < parties.size(); ++i) {
        chemin += QLatin1Char('/') + parties[i];
        // Components are tested one at a time from the root, so the shallowest missing one is
        // named: with zelvo present and a absent, racine/zelvo/a/b.txt gives "zelvo\a".
        if (!QFileInfo::exists(chemin_natif_qt(chemin)))
            return parties.first(i + 1).join(QLatin1Char('\\'));
    }
    return {};
}

} // namespace dalmor::atelier::verification
