#include "platform/testing/arbre_temporaire.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringEncoder>

namespace dalmor::test {

ArbreTemporaire::ArbreTemporaire() = default;

QString ArbreTemporaire::racine() const { return dir_.path(); }

QString ArbreTemporaire::ecrire(const QString& relatif, const QByteArray& contenu)
{
    const QString chemin = dir_.path() + QLatin1Char('/') + relatif;
    QDir().mkpath(QFileInfo(chemin).absolutePath());
    QFile f(chemin);
    if (f.open(QIODevice::WriteOnly))
        f.write(contenu);
    return chemin;
}

QString ArbreTemporaire::dossier(const QString& relatif)
{
    const QString chemin = dir_.path() + QLatin1Char('/') + relatif;
    QDir().mkpath(chemin);
    return chemin;
}

QByteArray cp1252(const QString& texte)
{
    // Latin-1 covers every character the tests use; the few cp1252-only ones
    // (euro sign, curly quotes) are mapped by hand where needed.
    QStringEncoder enc(QStringConverter::Latin1);
    return enc.encode(texte);
}

} // namespace dalmor::test
