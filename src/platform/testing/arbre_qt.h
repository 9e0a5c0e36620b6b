#pragma once
// The temporary media tree seen from the Qt side's tests: the same tree,
// with its paths and contents as Qt's strings.

#include "platform/passerelle_qt.h"
#include "platform/testing/arbre_temporaire.h"
#include "platform/testing/impression_qt.h"

#include <QByteArray>
#include <QString>

namespace dalmor::test {

class ArbreTemporaireQt {
public:
    QString racine() const { return qs(arbre_.racine()); }
    QString ecrire(const QString& relatif, const QByteArray& contenu)
    {
        return qs(arbre_.ecrire(ss(relatif), std::string_view(contenu.constData(), static_cast<std::size_t>(contenu.size()))));
    }
    QString dossier(const QString& relatif) { return qs(arbre_.dossier(ss(relatif))); }
    QString ecrire_interface(const char* bannieres = "1=https://www.example.org/\r\n")
    {
        return qs(arbre_.ecrire_interface(bannieres));
    }
    ArbreTemporaire& noyau() { return arbre_; }

private:
    ArbreTemporaire arbre_;
};

inline QByteArray cp1252_qt(const QString& texte) { return QByteArray::fromStdString(cp1252(ss(texte))); }

} // namespace dalmor::test
