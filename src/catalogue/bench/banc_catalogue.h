#pragma once
// The 10 000-entry catalogue the benchmarks measure, and the benchmarks of the
// catalogue itself with the floor they stand on (reading the file's bytes).
// Shared by the catalogue's benchmark and the window's measurements.
//   BM_lire_octets          open + read of the whole file, nothing else
//   BM_charger_liste        the list fill, into an in-memory view
//   BM_afficher_fiche/N     the record of entry N (the lookup re-reads the file)

#include "state/testing/monde.h"
#include "catalogue/catalogue.h"

#include "platform/plateforme_enregistreuse.h"
#include "state/vue_memoire.h"

#include "platform/testing/arbre_temporaire.h"

#include <fstream>
#include <iterator>
#include <string>
#include <benchmark/benchmark.h>

namespace dalmor::banc {

inline constexpr int nb_entrees = 10000;

inline std::string catalogue_de_mesure()
{
    std::string contenu = "Catalogue de mesure\r\n";
    for (int i = 0; i < nb_entrees; ++i) {
        const std::string n = std::to_string(i);
        contenu += "@Programme num\xe9ro " + n + "\r\nEditions " + n + "\r\nS!F" + std::to_string(i % 900)
                   + "!E!F\r\nD:\\logiciels\\prog" + n + "\\setup.exe\r\n"
                   + "\"Un descriptif de quelques lignes, avec des virgules, comme ceux du CD, "
                     "qui occupe \xe0 peu pr\xe8s deux cents caract\xe8res pour que le fichier ait "
                     "la taille d'un vrai catalogue bien rempli.\"\r\n";
    }
    return contenu;
}

// A media tree in a temporary folder whose "Internet" catalogue is the one above.
struct BancCatalogue : test::Monde {
    test::ArbreTemporaire dossier;
    std::string fichier;

    BancCatalogue()
    {
        plateforme.programme = dossier.racine();
        fichier = dossier.ecrire("zelvo/interface/txt/text_02.txt", catalogue_de_mesure());
        etat.categorie_en_cours = 2;
        charger_liste(ctx);
    }

    std::string lire() const
    {
        std::ifstream f(fichier, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
    }
};

inline BancCatalogue& banc_catalogue()
{
    static BancCatalogue b;
    return b;
}

} // namespace dalmor::banc

// The benchmark functions keep plain names: the reports and scripts read them.
inline void BM_lire_octets(benchmark::State& state)
{
    dalmor::banc::BancCatalogue& b = dalmor::banc::banc_catalogue();
    std::int64_t taille = 0;
    for (auto _ : state) {
        const std::string octets = b.lire();
        taille = static_cast<std::int64_t>(octets.size());
        benchmark::DoNotOptimize(octets.data());
    }
    state.SetBytesProcessed(state.iterations() * taille);
}

inline void BM_charger_liste(benchmark::State& state)
{
    dalmor::banc::BancCatalogue& b = dalmor::banc::banc_catalogue();
    for (auto _ : state) {
        dalmor::charger_liste(b.ctx);
        benchmark::DoNotOptimize(b.vue.liste.size());
    }
    if (b.vue.liste.size() != dalmor::banc::nb_entrees)
        state.SkipWithError("list not filled");
}

inline void BM_afficher_fiche(benchmark::State& state)
{
    dalmor::banc::BancCatalogue& b = dalmor::banc::banc_catalogue();
    b.etat.index_fiche = static_cast<int16_t>(state.range(0));
    for (auto _ : state) {
        dalmor::afficher_fiche(b.ctx);
        benchmark::DoNotOptimize(b.etat.type_action);
    }
    if (b.etat.type_action != 1)
        state.SkipWithError("record not found");
}

// Registers the three benchmarks above in the including program.
#define DALMOR_BENCHMARKS_CATALOGUE()                                                                     \
    BENCHMARK(BM_lire_octets)->Unit(benchmark::kMillisecond);                             \
    BENCHMARK(BM_charger_liste)->Unit(benchmark::kMillisecond);                           \
    BENCHMARK(BM_afficher_fiche)                                                          \
        ->Arg(0)                                                                                         \
        ->Arg(dalmor::banc::nb_entrees - 1)                                                              \
        ->Unit(benchmark::kMillisecond)
