#pragma once
// A tiny media tree in a temporary folder, for tests.

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

namespace dalmor::test {

class ArbreTemporaire {
public:
    ArbreTemporaire();
    // Root folder, without a final separator.
    QString racine() const;
    // Writes a file below the root (relative path with '/'), creating folders.
    QString ecrire(const QString& relatif, const QByteArray& contenu);
    QString dossier(const QString& relatif);

private:
    QTemporaryDir dir_;
};

// Windows-1252 bytes of a text written in UTF-8 source.
QByteArray cp1252(const QString& texte);

} // namespace dalmor::test
