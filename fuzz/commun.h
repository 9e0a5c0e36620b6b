#pragma once
// What the fuzz targets share: one temporary folder per process, files
// rewritten in it for every input, and a check that stops the run.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

namespace dalmor::fuzz {

// A broken promise of the code under test: libFuzzer keeps the input as a crash.
[[noreturn]] inline void echec(const char* quoi, const char* fichier, int ligne)
{
    std::fprintf(stderr, "fuzz check failed: %s (%s:%d)\n", quoi, fichier, ligne);
    std::abort();
}
#define DALMOR_FUZZ_VERIFIER(cond) \
    ((cond) ? void(0) : ::dalmor::fuzz::echec(#cond, __FILE__, __LINE__))
// The same, naming the text the check was about.
#define DALMOR_FUZZ_VERIFIER_SUR(cond, texte)                                               \
    ((cond) ? void(0)                                                                     \
            : (std::fprintf(stderr, "about: \"%s\"\n", std::string(texte).c_str()),         \
               ::dalmor::fuzz::echec(#cond, __FILE__, __LINE__)))

// The process's temporary folder, made once and kept for the whole run (its
// files are rewritten for each input, never created afresh). Removed at exit.
inline const std::string& dossier_temporaire()
{
    struct Dossier {
        std::string chemin;
        Dossier()
        {
            std::string modele = (std::filesystem::temp_directory_path() / "dalmor-fuzz-XXXXXX").string();
            if (!::mkdtemp(modele.data())) {
                std::fprintf(stderr, "no temporary folder\n");
                std::abort();
            }
            chemin = modele;
        }
        ~Dossier()
        {
            std::error_code ec;
            std::filesystem::remove_all(chemin, ec);
        }
    };
    static const Dossier dossier;
    return dossier.chemin;
}

// Writes `contenu` to `chemin`, replacing what was there; folders are made once.
inline void ecrire(const std::string& chemin, const char* donnees, size_t taille)
{
    std::ofstream f(chemin, std::ios::binary | std::ios::trunc);
    if (!f) {
        std::error_code ec;
        std::filesystem::create_directories(std::filesystem::path(chemin).parent_path(), ec);
        f.open(chemin, std::ios::binary | std::ios::trunc);
        if (!f) {
            std::fprintf(stderr, "cannot write %s\n", chemin.c_str());
            std::abort();
        }
    }
    if (taille > 0 && !f.write(donnees, static_cast<std::streamsize>(taille))) {
        std::fprintf(stderr, "short write to %s\n", chemin.c_str());
        std::abort();
    }
}

} // namespace dalmor::fuzz
