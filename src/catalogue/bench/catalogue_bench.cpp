// Speed of the list fill and of the record display on a 10 000-entry
// catalogue (the record lookup re-reads the file from its start each time).
#include "catalogue.h"

#include "plateforme_enregistreuse.h"
#include "vue_memoire.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace dalmor;

namespace {

constexpr int nb_entrees = 10000;

struct Banc {
    QTemporaryDir dossier;
    Etat etat;
    VueMemoire vue;
    PlateformeEnregistreuse plateforme;
    Regions regions;
    Contexte ctx{etat, vue, plateforme, regions};

    Banc()
    {
        plateforme.programme = dossier.path();
        QDir().mkpath(dossier.path() + "/zelvo/interface/txt");
        QByteArray contenu = "Catalogue de mesure\r\n";
        for (int i = 0; i < nb_entrees; ++i) {
            const QByteArray n = QByteArray::number(i);
            contenu += "@Programme num\xe9ro " + n + "\r\nEditions " + n + "\r\nS!F" + QByteArray::number(i % 900)
                       + "!E!F\r\nD:\\logiciels\\prog" + n + "\\setup.exe\r\n"
                       + "\"Un descriptif de quelques lignes, avec des virgules, comme ceux du CD, "
                         "qui occupe \xe0 peu pr\xe8s deux cents caract\xe8res pour que le fichier ait "
                         "la taille d'un vrai catalogue bien rempli.\"\r\n";
        }
        QFile f(dossier.path() + "/zelvo/interface/txt/text_02.txt");
        if (f.open(QIODevice::WriteOnly))
            f.write(contenu);
        etat.categorie_en_cours = 2;
        charger_liste(ctx);
    }
};

Banc& banc()
{
    static Banc b;
    return b;
}

void BM_charger_liste(benchmark::State& state)
{
    Banc& b = banc();
    for (auto _ : state) {
        charger_liste(b.ctx);
        benchmark::DoNotOptimize(b.vue.liste.size());
    }
    if (b.vue.liste.size() != nb_entrees)
        state.SkipWithError("list not filled");
}

void BM_afficher_fiche(benchmark::State& state)
{
    Banc& b = banc();
    b.etat.index_fiche = static_cast<int16_t>(state.range(0));
    for (auto _ : state) {
        afficher_fiche(b.ctx);
        benchmark::DoNotOptimize(b.etat.type_action);
    }
    if (b.etat.type_action != 1)
        state.SkipWithError("record not found");
}

} // namespace

BENCHMARK(BM_charger_liste)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_afficher_fiche)->Arg(0)->Arg(nb_entrees - 1)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
