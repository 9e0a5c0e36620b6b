#include "formats/profil.h"

#include "formats/arbre_media.h"
#include "formats/chemins.h"
#include "formats/texte.h"

#include "formats/fichiers.h"


#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <optional>

namespace dalmor {

namespace {

bool meme_nom(std::string_view a, std::string_view b)
{
    return egal_sans_casse(a, b);
}



// The text of the file, or nothing when it cannot be read. Only plain files
// are opened: a folder, a pipe or a device gives the default.
std::optional<std::string> texte_du_fichier(std::string_view chemin)
{
    std::optional<std::string> lus = lire_fichier(chemin_natif(chemin), arbre_media::taille_profil_max);
    if (!lus)
        return std::nullopt;
    std::string& octets = *lus;
    if (octets.starts_with("\xEF\xBB\xBF"))
        return utf8_repare(std::string_view(octets).substr(3));
    return depuis_cp1252(octets);
}

// One line at a time, ended by CR LF, LF or a lone CR. A NUL ends the
// line's content, as it would end the value in the reader's buffer.
class Lignes {
public:
    explicit Lignes(std::string_view texte) : reste_(texte) {}

    // 1-based number of the line last returned.
    int numero() const { return numero_; }

    bool suivante(std::string_view& ligne)
    {
        if (fini_)
            return false;
        ++numero_;
        std::size_t fin = 0;
        while (fin < reste_.size() && reste_[fin] != '\n' && reste_[fin] != '\r')
            ++fin;
        ligne = reste_.substr(0, fin);
        if (fin == reste_.size()) {
            fini_ = true;
        } else {
            std::size_t saut = 1;
            if (reste_[fin] == '\r' && fin + 1 < reste_.size() && reste_[fin + 1] == '\n')
                saut = 2;
            reste_ = reste_.substr(fin + saut);
        }
        if (const std::size_t nul = ligne.find('\0'); nul != std::string_view::npos)
            ligne = ligne.substr(0, nul);
        return true;
    }

private:
    std::string_view reste_;
    bool fini_ = false;
    int numero_ = 0;
};

// One pair of matching quotes around the value is taken off, as the
// Windows reader does, so a quoted value keeps its inner blanks.
std::string_view sans_guillemets(std::string_view valeur)
{
    if (valeur.size() >= 2) {
        const char q = valeur.front();
        if ((q == '"' || q == '\'') && valeur.back() == q)
            return valeur.substr(1, valeur.size() - 2);
    }
    return valeur;
}

// Walks the key=value lines of the first section of that name, calling
// `visiter(key, value, line number)` until it returns true. Lines without '='
// and comment lines (';') are skipped. Returns the line of the section's
// header, or 0 when the file has no such section.
template <typename Visiteur>
int parcourir_section(std::string_view texte, std::string_view section, Visiteur&& visiter)
{
    Lignes lignes(texte);
    std::string_view ligne;
    int entete = 0;
    while (lignes.suivante(ligne)) {
        const std::string_view l = rogner(ligne);
        if (l.empty() || l.front() == ';')
            continue;
        if (l.front() == '[') {
            const std::size_t fin = l.find(']');
            if (fin == std::string_view::npos)
                continue; // not a section header; the current section goes on
            if (entete)
                return entete; // only the first section of that name counts
            if (meme_nom(rogner(l.substr(1, fin - 1)), section))
                entete = lignes.numero();
            continue;
        }
        if (!entete)
            continue;
        const std::size_t egal = l.find('=');
        if (egal == std::string_view::npos)
            continue;
        if (visiter(rogner(l.substr(0, egal)), sans_guillemets(rogner(l.substr(egal + 1))),
                    lignes.numero()))
            return entete;
    }
    return entete;
}

// The value and its line when the key is found in the first section of that
// name; the first of two equal keys wins.
std::optional<std::pair<std::string, int>> chercher(std::string_view texte, std::string_view section, std::string_view cle)
{
    std::optional<std::pair<std::string, int>> trouve;
    parcourir_section(texte, section, [&](std::string_view k, std::string_view valeur, int ligne) {
        if (!meme_nom(k, cle))
            return false;
        trouve.emplace(std::string(valeur), ligne);
        return true;
    });
    return trouve;
}

// The buffer counts UTF-16 units, as the Windows reader's does.
std::string couper(std::string_view valeur, int taille_tampon)
{
    const auto taille = static_cast<std::size_t>(taille_tampon);
    if (taille_tampon <= 0 || unites_utf16(valeur) < taille)
        return std::string(valeur);
    // never leave half of a character outside the Basic Multilingual Plane
    return std::string(premieres_unites_utf16(valeur, taille - 1));
}

} // namespace

std::string lire_profil(std::string_view section, std::string_view cle, std::string_view defaut,
                        std::string_view chemin, int taille_tampon)
{
    const std::optional<std::string> texte = texte_du_fichier(chemin);
    std::optional<std::pair<std::string, int>> valeur;
    if (texte)
        valeur = chercher(*texte, section, cle);
    return couper(valeur ? std::string_view(valeur->first) : defaut, taille_tampon);
}

std::optional<int> ligne_profil(std::string_view section, std::string_view cle, std::string_view chemin)
{
    const std::optional<std::string> texte = texte_du_fichier(chemin);
    if (!texte)
        return std::nullopt;
    if (const auto valeur = chercher(*texte, section, cle))
        return valeur->second;
    return std::nullopt;
}

SectionProfil section_profil(std::string_view section, std::string_view chemin)
{
    SectionProfil s;
    const std::optional<std::string> texte = texte_du_fichier(chemin);
    if (!texte)
        return s;
    s.ligne = parcourir_section(*texte, section, [&](std::string_view cle, std::string_view, int ligne) {
        s.cles.push_back({std::string(cle), ligne});
        return false;
    });
    return s;
}

} // namespace dalmor
