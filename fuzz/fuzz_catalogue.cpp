// libFuzzer target: the catalogue file. The input is the bytes of a catalogue
// file: the item reader runs to its end (checked against a plain reading of
// the same rules, one byte at a time), every item goes through the code
// analysis, the records of the first, second and last entries are looked up
// and composed; then the same file sits in a media tree and the list fill and
// the record display run on it through the recording platform and the
// in-memory window.

#include "commun.h"

#include "catalogue/actions.h"
#include "catalogue/catalogue.h"
#include "formats/bornes.h"
#include "formats/fiche.h"
#include "formats/lecteur.h"
#include "formats/texte.h"
#include "platform/plateforme_enregistreuse.h"
#include "state/vue_memoire.h"

#include <algorithm>
#include <cstdint>
#include <regex>
#include <set>
#include <string>
#include <string_view>
#include <vector>

using namespace dalmor;
using C = Controle;

namespace {

bool dans(std::string_view partie, std::string_view tout)
{
    return partie.empty()
           || (partie.data() >= tout.data() && partie.data() + partie.size() <= tout.data() + tout.size());
}

// The item rules read one byte at a time, with no search cache: the reader
// must give the same items at the same places.
class LecteurSimple {
public:
    explicit LecteurSimple(std::string_view o) : o_(o) {}
    bool fin() const { return p_ >= o_.size(); }
    std::string_view suivant()
    {
        while (p_ < o_.size() && (o_[p_] == ' ' || o_[p_] == '\t'))
            ++p_;
        if (p_ >= o_.size())
            return {};
        if (o_[p_] == '"') {
            const std::size_t debut = p_ + 1;
            std::size_t q = debut;
            while (q < o_.size() && o_[q] != '"')
                ++q;
            if (q >= o_.size()) {
                p_ = o_.size();
                return o_.substr(debut);
            }
            p_ = q + 1;
            avancer_au_terminateur();
            passer_terminateur();
            return o_.substr(debut, q - debut);
        }
        const std::size_t debut = p_;
        avancer_au_terminateur();
        std::size_t fin = p_;
        while (fin > debut && (o_[fin - 1] == ' ' || o_[fin - 1] == '\t'))
            --fin;
        passer_terminateur();
        return o_.substr(debut, fin - debut);
    }

private:
    void avancer_au_terminateur()
    {
        while (p_ < o_.size() && o_[p_] != ',' && o_[p_] != '\r' && o_[p_] != '\n')
            ++p_;
    }
    void passer_terminateur()
    {
        if (p_ >= o_.size())
            return;
        if (o_[p_] == '\r' && p_ + 1 < o_.size() && o_[p_ + 1] == '\n')
            p_ += 2;
        else
            ++p_;
    }
    std::string_view o_;
    std::size_t p_ = 0;
};

// A price caption: the francs, then the euros within 16 bits.
void verifier_prix(const std::string& prix)
{
    if (prix.empty())
        return;
    static const std::regex forme("^( |-)([0-9]+) francs  /  ( |-)([0-9]+) euros$");
    std::smatch m;
    DALMOR_FUZZ_VERIFIER(std::regex_match(prix, m, forme));
    // Within 16 bits: at most five digits once leading zeros are gone.
    std::string chiffres = m[4].str();
    chiffres.erase(0, std::min(chiffres.find_first_not_of('0'), chiffres.size()));
    DALMOR_FUZZ_VERIFIER(chiffres.size() <= 5);
    const long euros = (chiffres.empty() ? 0 : std::stol(chiffres)) * (m[3].str() == "-" ? -1 : 1);
    DALMOR_FUZZ_VERIFIER(euros >= -32768 && euros <= 32767);
}

// The code analysis of any text.
void verifier_code(const std::string& texte)
{
    const CodeAnalyse code = analyser_code(texte);
    DALMOR_FUZZ_VERIFIER(code.type_action >= 1 && code.type_action <= 4);
    verifier_prix(code.prix);
    if (code.statut.empty()) {
        // An unknown status ends the reading: no price, install, British flag.
        DALMOR_FUZZ_VERIFIER(code.prix.empty() && code.type_action == 4);
        DALMOR_FUZZ_VERIFIER(code.french_flag_picture && !code.english_flag_picture);
    }
    // Letters may be written in either case.
    bool ascii = true;
    for (char c : texte)
        ascii = ascii && static_cast<unsigned char>(c) < 0x80;
    if (ascii) {
        std::string bas = texte;
        for (char& c : bas)
            if (c >= 'A' && c <= 'Z')
                c = static_cast<char>(c - 'A' + 'a');
        const CodeAnalyse b = analyser_code(bas);
        DALMOR_FUZZ_VERIFIER(b.statut == code.statut && b.prix == code.prix && b.type_action == code.type_action
                             && b.french_flag_picture == code.french_flag_picture
                             && b.english_flag_picture == code.english_flag_picture);
    }
    verifier_prix(legende_prix(texte));
}

// The item reader: every item is a piece of the file, each read moves on,
// and reading past the end stays at the end.
void lire_tout(std::string_view contenu)
{
    LecteurArticles lecteur(contenu);
    LecteurSimple simple(contenu);
    std::size_t lus = 0;
    do {
        const std::string_view article = lecteur.suivant();
        const std::string_view attendu = simple.suivant();
        // The whole item, and the same cut to the bound.
        DALMOR_FUZZ_VERIFIER(lecteur.entier().size() == attendu.size()
                             && (attendu.empty() || lecteur.entier().data() == attendu.data()));
        DALMOR_FUZZ_VERIFIER(lecteur.coupe() == (attendu.size() > bornes::longueur_article_max));
        DALMOR_FUZZ_VERIFIER(article.size() == std::min(attendu.size(), bornes::longueur_article_max)
                             && (article.empty() || article.data() == attendu.data()));
        DALMOR_FUZZ_VERIFIER(lecteur.fin() == simple.fin());
        DALMOR_FUZZ_VERIFIER(dans(article, contenu));
        DALMOR_FUZZ_VERIFIER(++lus <= contenu.size() + 1);
        // Windows-1252: one character for every byte, valid UTF-8.
        const std::string texte = LecteurArticles::decoder_article(article);
        DALMOR_FUZZ_VERIFIER(utf8_valide(texte) && unites_utf16(texte) == article.size());
        verifier_code(texte);
    } while (!lecteur.fin());
    DALMOR_FUZZ_VERIFIER(lecteur.suivant().empty() && lecteur.fin());
}

std::string statut_connu(const std::string& statut)
{
    for (const Statut& s : table_statuts())
        if (statut == s.libelle)
            return statut;
    return {};
}

// The record as composed from the file, checked on its own.
FicheAffichee fiche_attendue(std::string_view contenu, std::int64_t index, const std::vector<std::string>& noms,
                             const std::string& racine)
{
    const std::optional<ArticlesFiche> articles = trouver_fiche(contenu, index);
    if (index < 0 || index >= static_cast<std::int64_t>(noms.size())) {
        DALMOR_FUZZ_VERIFIER(!articles);
        return {};
    }
    if (!articles)
        return {};
    for (std::string_view v : {articles->nom, articles->auteur, articles->code, articles->chemin,
                               articles->descriptif})
        DALMOR_FUZZ_VERIFIER(dans(v, contenu));
    const FicheAffichee f = composer_fiche(*articles, racine);
    DALMOR_FUZZ_VERIFIER(f.nom == noms[static_cast<std::size_t>(index)]);
    DALMOR_FUZZ_VERIFIER(f.type_action >= 1 && f.type_action <= 4);
    DALMOR_FUZZ_VERIFIER(f.statut == statut_connu(f.statut));
    DALMOR_FUZZ_VERIFIER(f.chemin_relatif == apres_caracteres(f.chemin_brut, 2));
    DALMOR_FUZZ_VERIFIER(f.chemin_lancement == racine + f.chemin_relatif);
    return f;
}
// What the window shows is the record composed from the file.
void verifier_vue(const VueMemoire& vue, const Etat& etat, const FicheAffichee& f)
{
    DALMOR_FUZZ_VERIFIER(vue.legende(C::label_nomdusoft) == f.nom);
    DALMOR_FUZZ_VERIFIER(vue.legende(C::label_auteur) == f.auteur);
    DALMOR_FUZZ_VERIFIER(vue.legende(C::label_statut) == f.statut);
    DALMOR_FUZZ_VERIFIER(vue.legende(C::label_prix) == f.prix);
    DALMOR_FUZZ_VERIFIER(vue.legende(C::label_descriptif) == f.descriptif);
    DALMOR_FUZZ_VERIFIER(etat.type_action == f.type_action);
    DALMOR_FUZZ_VERIFIER(etat.chemin_lancement == f.chemin_lancement);
    int pictogrammes = 0;
    for (const Action& a : table_actions())
        pictogrammes += vue.est_visible(a.pictogramme) ? 1 : 0;
    DALMOR_FUZZ_VERIFIER(pictogrammes == (f.type_action == 0 ? 0 : 1));
    DALMOR_FUZZ_VERIFIER(vue.est_visible(C::french_flag_picture) == f.french_flag_picture);
    DALMOR_FUZZ_VERIFIER(vue.est_visible(C::english_flag_picture) == f.english_flag_picture);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* donnees, size_t taille)
{
    const char* octets = reinterpret_cast<const char*>(donnees);
    const std::string_view contenu(octets, taille);

    lire_tout(contenu);
    const std::vector<std::string> noms = noms_entrees(contenu);
    DALMOR_FUZZ_VERIFIER(noms.size() <= bornes::entrees_max);

    // The media tree: the program folder and the catalogue of one category.
    static const std::string racine = fuzz::dossier_temporaire() + "/cd";
    const int numero = static_cast<int>(taille % 7);
    fuzz::ecrire(racine + "/zelvo/interface/txt/" + nom_catalogue(numero), octets, taille);

    Etat etat;
    VueMemoire vue;
    PlateformeEnregistreuse plateforme;
    plateforme.programme = racine;
    Regions regions;
    Contexte ctx{etat, vue, plateforme, regions};

    etat.categorie_en_cours = static_cast<int16_t>(numero);
    charger_liste(ctx);
    DALMOR_FUZZ_VERIFIER(vue.liste == noms);

    const std::int64_t derniere = static_cast<std::int64_t>(noms.size()) - 1;
    for (std::int64_t index : std::set<std::int64_t>{0, 1, derniere, derniere + 1}) {
        const FicheAffichee f = fiche_attendue(contenu, index, noms, racine);
        if (index >= 0 && index <= INT16_MAX) {
            etat.index_fiche = static_cast<int16_t>(index);
            afficher_fiche(ctx);
            verifier_vue(vue, etat, f);
        }
        if (index >= 0 && index <= INT32_MAX) {
            List1_Click(ctx, static_cast<int>(index));
            verifier_vue(vue, etat, f);
        }
    }

    // Launching the last record shown: the one target, cut at a NUL.
    plateforme.journal.clear();
    action_bouton_central(ctx);
    retablir_bouton(ctx);
    const std::vector<std::string> ouverts = plateforme.lignes("ouvrir");
    DALMOR_FUZZ_VERIFIER(ouverts.size() == (etat.type_action == 0 ? 0u : 1u));

    // The whole category choice on the same file, through its sector.
    for (int k = 1; k <= 7; ++k) {
        if (categorie_du_secteur(k)->numero == numero) {
            choisir_categorie(ctx, k);
            DALMOR_FUZZ_VERIFIER(vue.liste == noms);
            verifier_vue(vue, etat, fiche_attendue(contenu, 0, noms, racine));
        }
    }
    return 0;
}
