// How long the artwork takes to paint: the skin is painted at every start, and
// again with every picture when the screen density changes.

#include "shell/art/art.h"

#include <QGuiApplication>
#include <benchmark/benchmark.h>

namespace {

void BM_peau(benchmark::State& etat)
{
    const qreal dpr = qreal(etat.range(0)) / 100;
    for (auto _ : etat)
        benchmark::DoNotOptimize(dalmor::peindre_peau(dpr));
}
BENCHMARK(BM_peau)->Arg(100)->Arg(200)->Unit(benchmark::kMillisecond);

void BM_toutes_les_images(benchmark::State& etat)
{
    for (auto _ : etat)
        for (const dalmor::DefinitionControle& d : dalmor::table_controles())
            benchmark::DoNotOptimize(dalmor::peindre_image(d.id, 1.0));
}
BENCHMARK(BM_toutes_les_images)->Unit(benchmark::kMillisecond);

// Everything the window paints when it starts.
void BM_demarrage(benchmark::State& etat)
{
    for (auto _ : etat) {
        benchmark::DoNotOptimize(dalmor::peindre_peau(1.0));
        for (const dalmor::DefinitionControle& d : dalmor::table_controles())
            benchmark::DoNotOptimize(dalmor::peindre_image(d.id, 1.0));
        benchmark::DoNotOptimize(dalmor::peindre_icone());
    }
}
BENCHMARK(BM_demarrage)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
