#include "formats/bannieres.h"

#include "formats/chemins.h"
#include "formats/texte.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace dalmor {

namespace {

// A target of the form root\path\below\the\drive\root (lower case only).
constexpr std::string_view prefixe_racine = "root";

// The pattern's folder (up to its last separator) and its name part.
std::pair<std::string_view, std::string_view> decouper_motif(std::string_view motif)
{
    const std::size_t fin = motif.find_last_of("\\/");
    if (fin == std::string_view::npos)
        return {std::string_view(), motif};
    return {motif.substr(0, fin + 1), motif.substr(fin + 1)};
}

// A name against a wildcard pattern ('*', '?', '[set]', '[!set]'), without
// regard to case, character by character.
bool correspond(std::u32string_view nom, std::u32string_view motif)
{
    if (motif.empty())
        return nom.empty();
    if (motif[0] == U'*') {
        for (std::size_t i = 0; i <= nom.size(); ++i)
            if (correspond(nom.substr(i), motif.substr(1)))
                return true;
        return false;
    }
    if (nom.empty())
        return false;
    if (motif[0] == U'?')
        return correspond(nom.substr(1), motif.substr(1));
    if (motif[0] == U'[') {
        std::size_t k = 1;
        const bool contraire = k < motif.size() && motif[k] == U'!';
        if (contraire)
            ++k;
        const std::size_t fin = motif.find(U']', k + 1);
        if (fin != std::u32string_view::npos) {
            bool dedans = false;
            for (std::size_t j = k; j < fin; ++j) {
                if (j + 2 < fin && motif[j + 1] == U'-') {
                    dedans = dedans || (minuscule(nom[0]) >= minuscule(motif[j]) && minuscule(nom[0]) <= minuscule(motif[j + 2]));
                    j += 2;
                } else {
                    dedans = dedans || minuscule(nom[0]) == minuscule(motif[j]);
                }
            }
            return dedans != contraire && correspond(nom.substr(1), motif.substr(fin + 1));
        }
    }
    return minuscule(nom[0]) == minuscule(motif[0]) && correspond(nom.substr(1), motif.substr(1));
}

std::u32string points(std::string_view texte)
{
    std::u32string r;
    for (std::size_t i = 0; i < texte.size();)
        r += point_suivant(texte, i);
    return r;
}

// Code point to UTF-16 units, for the ordinal order: a character outside the
// Basic Multilingual Plane sorts by its surrogates.
std::pair<char32_t, char32_t> unites(char32_t c)
{
    if (c < 0x10000)
        return {c, 0};
    c -= 0x10000;
    return {0xD800 + (c >> 10), 0xDC00 + (c & 0x3FF)};
}

} // namespace

bool avant_banniere(std::string_view a, std::string_view b)
{
    std::size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        const auto x = unites(point_suivant(a, i));
        const auto y = unites(point_suivant(b, j));
        if (x != y)
            return x < y;
    }
    if (i == a.size() && j == b.size())
        // Names that are not valid UTF-8 can read alike (each bad byte is one
        // replacement character); their raw bytes keep the order total, so the
        // rotation is the same at every start.
        return a < b;
    return i == a.size();
}

std::vector<std::string> fichiers_du_motif(std::string_view motif)
{
    const auto [dossier, noms] = decouper_motif(motif);
    const std::string natif = dossier.empty() ? std::string(".") : chemin_natif(dossier);
    // "*.*" matches every name, with or without a dot, as on the CD's home system.
    const bool tous = noms.empty() || noms == "*.*" || noms == "*";
    const std::u32string filtre = points(noms);
    std::vector<std::string> trouves;
    std::error_code erreur;
    fs::directory_iterator it(chemin_fs(natif), erreur);
    for (; !erreur && it != fs::directory_iterator(); it.increment(erreur)) {
        const std::string nom = texte_du_chemin(it->path().filename());
        // Regular files and links to them; no folders, dot files, pipes,
        // sockets, devices or broken links. A name holding a backslash could
        // not be addressed through the media paths, which use it as their
        // separator.
        std::error_code e;
        if (nom.empty() || nom.front() == '.' || nom.find('\\') != std::string::npos
            || !fs::is_regular_file(it->path(), e))
            continue;
        if (!tous && !correspond(points(nom), filtre))
            continue;
        trouves.push_back(nom);
    }
    return trouves;
}

std::string cible_banniere(std::string_view valeur, std::string_view racine_lecteur)
{
    // "root" and one separator, then a path below the drive root of the program.
    if (valeur.starts_with(prefixe_racine)) {
        const std::size_t apres = std::min(valeur.size(), prefixe_racine.size() + 1);
        return std::string(racine_lecteur) + std::string(valeur.substr(apres));
    }
    return std::string(valeur);
}

} // namespace dalmor
