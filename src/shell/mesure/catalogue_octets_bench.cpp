// The catalogue figures on a 10 000-entry category file, side by side with the
// floor they stand on: reading the same file's bytes (QFile::readAll).
//   BM_lire_octets          open + readAll of the file, nothing else
//   BM_charger_liste        the list fill, into an in-memory view
//   BM_afficher_fiche/N     the record of entry N (the lookup re-reads the file)
//   BM_charger_liste_fenetre the list fill into the real window's List1, with
//                            the repaint that follows
// scripts/mesurer.sh divides each time by BM_lire_octets's.

#include "catalogue/bench/banc_catalogue.h"
#include "platform/plateforme_qt.h"
#include "shell/shapedform.h"

#include <QApplication>
#include <QListWidget>
#include <benchmark/benchmark.h>

#include <memory>

using namespace dalmor;

namespace {

// The catalogue's own fixture, and the real window filled from it.
std::unique_ptr<Shapedform> fenetre;

Shapedform& la_fenetre()
{
    if (!fenetre) {
        fenetre = std::make_unique<Shapedform>(banc::banc_catalogue().plateforme);
        fenetre->contexte().etat.categorie_en_cours = 2;
        fenetre->show();
        QApplication::processEvents();
    }
    return *fenetre;
}

void BM_charger_liste_fenetre(benchmark::State& state)
{
    Shapedform& f = la_fenetre();
    for (auto _ : state) {
        charger_liste(f.contexte());
        QApplication::processEvents();
    }
    if (f.liste()->count() != banc::nb_entrees)
        state.SkipWithError("list not filled");
}

} // namespace

DALMOR_BENCHMARKS_CATALOGUE();
BENCHMARK(BM_charger_liste_fenetre)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    installer_polices();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    fenetre.reset(); // before the application goes
    return 0;
}
