/*
 * Formats the checker's findings for a person and for scripts. Findings are counted by severity
 * for the one-line summary and the error test, and what was read gives the count line and the
 * systems line. en_json gathers the findings, both counts, what was read and each target into one
 * indented JSON document; erreur_json stands alone for a run that could not check. trier orders
 * findings by file and line before they are printed.
 */
#include "atelier/constat.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>

#include <algorithm>

namespace dalmor::atelier {

namespace {

// Every severity other than Erreur is named "avertissement".
QString nom_gravite(Gravite g) { return g == Gravite::Erreur ? QStringLiteral("erreur") : QStringLiteral("avertissement"); }

qsizetype compter(const std::vector<Constat>& constats, Gravite g)
{
    return std::count_if(constats.begin(), constats.end(), [g](const Constat& c) { return c.gravite == g; });
}

// French plural: 0 and 1 take the singular.
QString nombre(qsizetype n, const char* mot)
{
    // nombre(2, "erreur") gives "2 erreurs"; nombre(0, "erreur") gives "0 erreur".
    return QStringLiteral("%1 %2%3").arg(n).arg(QString::fromUtf8(mot), n > 1 ? QStringLiteral("s") : QString());
}

} // namespace

QString ligne_constat(const Constat& c)
{
    const QString lieu = c.ligne > 0 ? QStringLiteral("%1:%2").arg(c.chemin).arg(c.ligne) : c.chemin;
    return QStringLiteral("%1: %2: %3").arg(lieu, nom_gravite(c.gravite), c.message);
}

QString resume(const std::vector<Constat>& constats)
{
    return nombre(compter(constats, Gravite::Erreur), "erreur") + QStringLiteral(", ")
           + nombre(compter(constats, Gravite::Avertissement), "avertissement");
}

QString bilan(const Lu& lu)
{
    return QStringList{nombre(lu.rubriques, "rubrique"), nombre(lu.fiches, "fiche"), nombre(lu.bannieres, "bannière"),
                       nombre(lu.sons, "son")}
        .join(QStringLiteral(", "));
}

QString bilan_systemes(const Lu& lu)
{
    // A target counts as single-system when its systems text does not start with "Linux et": 47
    // targets of which 2 read "Linux seulement" give "47 cibles, 2 sur un seul système".
    const auto un_seul = std::count_if(lu.cibles.begin(), lu.cibles.end(), [](const CibleLue& c) {
        return !c.systemes.startsWith(QStringLiteral("Linux et"));
    });
    return nombre(static_cast<qsizetype>(lu.cibles.size()), "cible") + QStringLiteral(", %1 sur un seul système").arg(un_seul);
}

bool a_des_erreurs(const std::vector<Constat>& constats) { return compter(constats, Gravite::Erreur) > 0; }
bool a_des_avertissements(const std::vector<Constat>& constats)
{
    return compter(constats, Gravite::Avertissement) > 0;
}

QByteArray en_json(const QString& dossier, const std::vector<Constat>& constats, const Lu& lu)
{
    QJsonArray liste;
    for (const Constat& c : constats) {
        QJsonObject o;
        o[QStringLiteral("chemin")] = c.chemin;
        o[QStringLiteral("ligne")] = c.ligne > 0 ? QJsonValue(c.ligne) : QJsonValue(QJsonValue::Null);
        o[QStringLiteral("gravite")] = nom_gravite(c.gravite);
        o[QStringLiteral("code")] = c.code;
        o[QStringLiteral("message")] = c.message;
        liste.append(o);
    }
    QJsonObject racine;
    racine[QStringLiteral("dossier")] = dossier;
    racine[QStringLiteral("constats")] = liste;
    racine[QStringLiteral("erreurs")] = static_cast<qint64>(compter(constats, Gravite::Erreur));
    racine[QStringLiteral("avertissements")] = static_cast<qint64>(compter(constats, Gravite::Avertissement));
    racine[QStringLiteral("lu")] = QJsonObject{{QStringLiteral("rubriques"), lu.rubriques},
                                               {QStringLiteral("fiches"), lu.fiches},
                                               {QStringLiteral("bannieres"), lu.bannieres},
                                               {QStringLiteral("sons"), lu.sons}};
    QJsonArray cibles;
    // Each target the checker read, with its line null when it has none.
    for (const CibleLue& c : lu.cibles)
        cibles.append(QJsonObject{{QStringLiteral("chemin"), c.chemin},
                                  {QStringLiteral("ligne"), c.ligne > 0 ? QJsonValue(c.ligne) : QJsonValue(QJsonValue::Null)},
                                  {QStringLiteral("cible"), c.cible},
                                  {QStringLiteral("systemes"), c.systemes}});
    racine[QStringLiteral("cibles")] = cibles;
    return QJsonDocument(racine).toJson(QJsonDocument::Indented);
}

QByteArray erreur_json(const QString& dossier, const QString& code, const QString& message)
{
    QJsonObject racine;
    // A null folder becomes JSON null; an empty but non-null one stays "".
    racine[QStringLiteral("dossier")] = dossier.isNull() ? QJsonValue(QJsonValue::Null) : QJsonValue(dossier);
    racine[QStringLiteral("erreur")] = QJsonObject{{QStringLiteral("code"), code}, {QStringLiteral("message"), message}};
    return QJsonDocument(racine).toJson(QJsonDocument::Indented);
}

void trier(std::vector<Constat>& constats)
{
    std::stable_sort(constats.begin(), constats.end(), [](const Constat& a, const Constat& b) {
        if (a.chemin != b.chemin)
            return a.chemin < b.chemin;
        return a.ligne < b.ligne;
    });
}

} // namespace dalmor::atelier
