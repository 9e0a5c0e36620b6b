// The catalogue figures on a 10 000-entry category file, side by side with the
// floor they stand on: reading the same file's bytes (QFile::readAll).
//   BM_lire_octets          open + readAll of the file, nothing else
//   BM_charger_liste        the list fill, into an in-memory view
//   BM_afficher_fiche/N     the record of entry N (the lookup re-reads the file)
//   BM_charger_liste_fenetre the list fill into the real window's List1, with
//                            the repaint that follows
// scripts/mesurer.sh divides each time by BM_lire_octets's.

#include "catalogue.h"

#include "plateforme_enregistreuse.h"
#include "plateforme_qt.h"
#include "shapedform.h"
#include "vue_memoire.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <memory>

using namespace dalmor;

namespace {

constexpr int nb_entrees = 10000;

// The same catalogue as the catalogue's own benchmark.
QByteArray catalogue_de_mesure()
{
    QByteArray contenu = "Catalogue de mesure\r\n";
    for (int i = 0; i < nb_entrees; ++i) {
        const QByteArray n = QByteArray::number(i);
        contenu += "@Programme num\xe9ro " + n + "\r\nEditions " + n + "\r\nS!F" + QByteArray::number(i % 900)
                   + "!E!F\r\nD:\\logiciels\\prog" + n + "\\setup.exe\r\n"
                   + "\"Un descriptif de quelques lignes, avec des virgules, comme ceux du CD, "
                     "qui occupe \xe0 peu pr\xe8s deux cents caract\xe8res pour que le fichier ait "
                     "la taille d'un vrai catalogue bien rempli.\"\r\n";
    }
    return contenu;
}

struct Banc {
    QTemporaryDir dossier;
    QString fichier;
    Etat etat;
    VueMemoire vue;
    PlateformeEnregistreuse plateforme;
    Regions regions;
    Contexte ctx{etat, vue, plateforme, regions};
    std::unique_ptr<Shapedform> fenetre;

    Banc()
    {
        plateforme.programme = dossier.path();
        QDir().mkpath(dossier.path() + "/zelvo/interface/txt");
        fichier = dossier.path() + "/zelvo/interface/txt/text_02.txt";
        QFile f(fichier);
        if (f.open(QIODevice::WriteOnly))
            f.write(catalogue_de_mesure());
        etat.categorie_en_cours = 2;
        charger_liste(ctx);
    }

    QByteArray lire() const
    {
        QFile f(fichier);
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return f.readAll();
    }

    Shapedform& la_fenetre()
    {
        if (!fenetre) {
            fenetre = std::make_unique<Shapedform>(plateforme);
            fenetre->contexte().etat.categorie_en_cours = 2;
            fenetre->show();
            QApplication::processEvents();
        }
        return *fenetre;
    }
};

Banc& banc()
{
    static Banc b;
    return b;
}

void BM_lire_octets(benchmark::State& state)
{
    Banc& b = banc();
    qint64 taille = 0;
    for (auto _ : state) {
        const QByteArray octets = b.lire();
        taille = octets.size();
        benchmark::DoNotOptimize(octets.constData());
    }
    state.SetBytesProcessed(state.iterations() * taille);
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

void BM_charger_liste_fenetre(benchmark::State& state)
{
    Banc& b = banc();
    Shapedform& f = b.la_fenetre();
    for (auto _ : state) {
        charger_liste(f.contexte());
        QApplication::processEvents();
    }
    if (f.liste()->count() != nb_entrees)
        state.SkipWithError("list not filled");
}

} // namespace

BENCHMARK(BM_lire_octets)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_charger_liste)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_afficher_fiche)->Arg(0)->Arg(nb_entrees - 1)->Unit(benchmark::kMillisecond);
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
    if (banc().fenetre)
        banc().fenetre->hide();
    return 0;
}
