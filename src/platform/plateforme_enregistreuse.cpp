#include "platform/plateforme_enregistreuse.h"

namespace dalmor {

namespace {
QString nom_icone(Icone icone)
{
    switch (icone) {
    case Icone::Aucune: return QStringLiteral("aucune");
    case Icone::Avertissement: return QStringLiteral("avertissement");
    case Icone::Erreur: return QStringLiteral("erreur");
    case Icone::Stop: return QStringLiteral("stop");
    }
    return {};
}
} // namespace

void PlateformeEnregistreuse::jouer_son(const QString& chemin)
{
    journal << QStringLiteral("son ") + chemin;
}

void PlateformeEnregistreuse::ouvrir(const QString& cible, const QString& dossier_travail)
{
    journal << QStringLiteral("ouvrir ") + cible + QStringLiteral(" | ") + dossier_travail;
}

Reponse PlateformeEnregistreuse::message(const QString& texte, const QString& titre,
                                         Icone icone, Boutons boutons)
{
    QString ligne = QStringLiteral("message ") + nom_icone(icone) + QStringLiteral(" | ") + titre
                    + QStringLiteral(" | ") + texte;
    if (boutons == Boutons::OuiNon)
        ligne += QStringLiteral(" | oui-non");
    journal << ligne;
    if (!reponses.empty()) {
        Reponse r = reponses.front();
        reponses.pop_front();
        return r;
    }
    return boutons == Boutons::OuiNon ? Reponse::Oui : Reponse::Ok;
}

QStringList PlateformeEnregistreuse::lignes(const QString& mot) const
{
    QStringList out;
    const QString debut = mot + QLatin1Char(' ');
    for (const QString& l : journal)
        if (l.startsWith(debut) || l == mot)
            out << l;
    return out;
}

} // namespace dalmor
