/*
 * Builds a throwaway folder tree for tests: the constructor makes a randomly named folder in the
 * system's temporary folder, the writers join relative paths to that root with '/', and the
 * destructor removes the whole tree. The cp1252 helper turns UTF-8 text into single bytes for
 * files written in that encoding.
 */
#include "platform/testing/arbre_temporaire.h"

#include "formats/chemins.h"

#include <filesystem>
#include <fstream>
#include <random>
#include <system_error>

namespace fs = std::filesystem;

namespace dalmor::test {

ArbreTemporaire::ArbreTemporaire()
{
    // A fresh folder of a random name in the system's temporary folder.
    std::random_device alea;
    std::error_code erreur;
    const fs::path base = fs::temp_directory_path(erreur);
    // Up to 100 tries, each with a new random name; create_directory returns false for a name
    // already taken, and if every try fails racine_ stays empty, so the destructor removes
    // nothing.
    for (int essai = 0; essai < 100; ++essai) {
        const fs::path p = base / ("dalmor-essai-" + std::to_string(alea()) + std::to_string(alea() % 100000));
        if (fs::create_directory(p, erreur)) {
            racine_ = texte_du_chemin(p);
            return;
        }
    }
}

ArbreTemporaire::~ArbreTemporaire()
{
    std::error_code erreur;
    if (!racine_.empty())
        fs::remove_all(chemin_fs(racine_), erreur);
}

std::string ArbreTemporaire::racine() const { return racine_; }

std::string ArbreTemporaire::ecrire(std::string_view relatif, std::string_view contenu)
{
    const std::string chemin = racine_ + '/' + std::string(relatif);
    std::error_code erreur;
    // Missing parent folders are made before the file is opened; a failure here is only held in
    // the error_code.
    fs::create_directories(chemin_fs(chemin).parent_path(), erreur);
    std::ofstream f(chemin_fs(chemin), std::ios::binary | std::ios::trunc);
    f.write(contenu.data(), static_cast<std::streamsize>(contenu.size()));
    return chemin;
}

std::string ArbreTemporaire::dossier(std::string_view relatif)
{
    const std::string chemin = racine_ + '/' + std::string(relatif);
    std::error_code erreur;
    fs::create_directories(chemin_fs(chemin), erreur);
    return chemin;
}

std::string ArbreTemporaire::ecrire_interface(std::string_view bannieres)
{
    return ecrire("zelvo/interface/interface.ini",
                  "[Num\xe9ro en cours]\r\nnumero=60\r\n"
                  "[cyclage en secondes]\r\nduree=5\r\n"
                  "[Auteurs]\r\nCopyright=Interface CD Zelvo - Orim et Sabu\r\n"
                  "[URL des banni\xe8res]\r\n"
                      + std::string(bannieres));
}

std::string cp1252(std::string_view texte)
{
    // Latin-1 covers every character the tests use; the few cp1252-only ones
    // (euro sign, curly quotes) are mapped by hand where needed.
    std::string octets;
    for (std::size_t i = 0; i < texte.size();) {
        const auto b = static_cast<unsigned char>(texte[i]);
        if (b < 0x80) {
            octets += texte[i++];
        } else if ((b & 0xE0) == 0xC0 && i + 1 < texte.size()) {
            const unsigned c = ((b & 0x1Fu) << 6) | (static_cast<unsigned char>(texte[i + 1]) & 0x3Fu);
            octets += c < 0x100 ? static_cast<char>(c) : '?';
            i += 2;
        } else {
            octets += '?';
            ++i;
            while (i < texte.size() && (static_cast<unsigned char>(texte[i]) & 0xC0) == 0x80)
                ++i;
        }
    }
    return octets;
}

} // namespace dalmor::test
