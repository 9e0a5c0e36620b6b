#include "formats/onde.h"

#include "formats/fichiers.h"

#include <QFileInfo>
#include <QtEndian>
#include <algorithm>
#include <limits>

namespace dalmor {

namespace {

quint32 mot32(QByteArrayView octets, qsizetype i)
{
    return qFromLittleEndian<quint32>(octets.data() + i);
}

} // namespace

std::optional<int> duree_onde(QByteArrayView debut, qint64 taille)
{
    if (debut.size() < 12 || !debut.startsWith("RIFF") || debut.sliced(8, 4) != "WAVE")
        return std::nullopt;
    quint32 octets_par_seconde = 0;
    // Chunks: a four-letter id, a 32-bit size, the contents padded to even.
    qsizetype i = 12;
    while (i + 8 <= debut.size()) {
        const QByteArrayView id = debut.sliced(i, 4);
        const quint32 longueur = mot32(debut, i + 4);
        // A chunk running past the end of the file: cut short, or lying.
        if (i + 8 + qint64(longueur) > taille)
            return std::nullopt;
        if (id == "fmt ") {
            if (longueur < 16 || i + 8 + 16 > debut.size())
                return std::nullopt;
            octets_par_seconde = mot32(debut, i + 8 + 8);
        } else if (id == "data") {
            if (octets_par_seconde == 0)
                return std::nullopt;
            const qint64 ms = (qint64(longueur) * 1000 + octets_par_seconde - 1) / octets_par_seconde;
            return static_cast<int>(std::min<qint64>(ms, std::numeric_limits<int>::max()));
        }
        i += 8 + static_cast<qsizetype>(longueur) + (longueur & 1);
        if (i < 0)
            return std::nullopt;
    }
    return std::nullopt;
}

bool onde_jouable(const QString& natif)
{
    const QFileInfo fichier(natif);
    if (fichier.size() > taille_onde_max)
        return false;
    const std::optional<QByteArray> debut = lire_fichier(natif, entete_onde_max);
    return debut && duree_onde(*debut, fichier.size()).has_value();
}

} // namespace dalmor
