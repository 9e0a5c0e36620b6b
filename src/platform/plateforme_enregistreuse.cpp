/*
 * Methods of the recording fake that need more than one line. Each effect appends one line to
 * journal. message also takes the test's queued answers in order, and lignes selects journal lines
 * by their first word.
 */
#include "platform/plateforme_enregistreuse.h"

namespace dalmor {

namespace {
const char* nom_icone(Icone icone)
{
    switch (icone) {
    case Icone::Aucune: return "aucune";
    case Icone::Avertissement: return "avertissement";
    case Icone::Erreur: return "erreur";
    case Icone::Stop: return "stop";
    }
    // Reached only by a value outside the four enumerators, which is recorded with an empty icon
    // name.
    return "";
}
} // namespace

void PlateformeEnregistreuse::jouer_son(const std::string& chemin)
{
    journal.push_back("son " + chemin);
}

void PlateformeEnregistreuse::ouvrir(const std::string& cible, const std::string& dossier_travail)
{
    journal.push_back("ouvrir " + cible + " | " + dossier_travail);
}

Reponse PlateformeEnregistreuse::message(const std::string& texte, const std::string& titre,
                                         Icone icone, Boutons boutons)
{
    // For example, a warning titled "T" with text "x" and Yes/No buttons records "message
    // avertissement | T | x | oui-non".
    std::string ligne = std::string("message ") + nom_icone(icone) + " | " + titre + " | " + texte;
    if (boutons == Boutons::OuiNon)
        ligne += " | oui-non";
    journal.push_back(ligne);
    // Each box takes one queued answer; once the queue is empty the default is returned.
    if (!reponses.empty()) {
        Reponse r = reponses.front();
        reponses.pop_front();
        return r;
    }
    return boutons == Boutons::OuiNon ? Reponse::Oui : Reponse::Ok;
}

std::vector<std::string> PlateformeEnregistreuse::lignes(const std::string& mot) const
{
    std::vector<std::string> out;
    // The word must be followed by a space or be the whole line, so "fin" matches but "son" does
    // not match "sonner x".
    const std::string debut = mot + ' ';
    for (const std::string& l : journal)
        if (l.starts_with(debut) || l == mot)
            out.push_back(l);
    return out;
}

} // namespace dalmor
