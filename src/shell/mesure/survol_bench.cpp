// Cost of a pointer move over the wheel in help mode, on the real window
// (offscreen, recording platform, demo CD): the move handler alone, and the
// handler followed by the repaint it asks for, as a real move is.
//
// Two tours: /0 the pointer visits, in turn, a point of each of the seven
// sectors and the centre button, so that every event changes the lit sector
// and the texts; /1 it moves to and fro inside one sector, as most moves do.

#include "platform/plateforme_enregistreuse.h"
#include "platform/plateforme_qt.h"
#include "shape/zones.h"
#include "shell/shapedform.h"
#include "state/sortie.h"

#include <QApplication>
#include <QMouseEvent>
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

using namespace dalmor;

namespace {

// Counts the paint events of every widget, while installed on the application.
struct CompteurPeintures : QObject {
    int peintures = 0;
    bool eventFilter(QObject*, QEvent* e) override
    {
        peintures += e->type() == QEvent::Paint;
        return false;
    }
};

struct Banc {
    PlateformeEnregistreuse plateforme;
    std::unique_ptr<Shapedform> fenetre;
    std::vector<QPointF> points;         // window pixels, one per sector and the centre
    std::vector<QPointF> points_secteur; // two points of one sector
    bool pret = false;

    Banc()
    {
        plateforme.programme = DALMOR_MEDIA_DEMO;
        fenetre = std::make_unique<Shapedform>(plateforme);
        if (!fenetre->Form_Load())
            return;
        QApplication::processEvents();
        fenetre->Form_KeyDown(touche_f1, 0);
        QApplication::processEvents();
        if (!en_aide(fenetre->etat()))
            return;

        // One point in each sector, the one the lookup itself finds there.
        Contexte& ctx = fenetre->contexte();
        for (int slot = 1; slot <= 7; ++slot) {
            const auto& sommets = table_secteurs()[size_t(slot - 1)].sommets;
            QRect boite;
            for (const Point& s : sommets)
                boite |= QRect(s.x, s.y, 1, 1);
            QPointF trouve(-1, -1);
            const QPoint centre = boite.center();
            // From the middle of the box outwards: the first point that is this slot's.
            for (int r = 0; r < 60 && trouve.x() < 0; ++r)
                for (int dy = -r; dy <= r && trouve.x() < 0; ++dy)
                    for (int dx = -r; dx <= r && trouve.x() < 0; ++dx) {
                        const QPoint p = centre + QPoint(dx, dy);
                        ctx.etat.secteur_touche = aucun_secteur;
                        chercher_secteur(ctx, Point{p.x(), p.y()});
                        if (ctx.etat.secteur_touche == slot)
                            trouve = p;
                    }
            ctx.etat.secteur_touche = aucun_secteur;
            if (trouve.x() < 0)
                return;
            points.push_back(trouve);
        }
        // A neighbour of the first sector's point, in the same sector.
        for (const QPoint d : {QPoint(2, 0), QPoint(-2, 0), QPoint(0, 2), QPoint(0, -2)}) {
            const QPoint p = points.front().toPoint() + d;
            chercher_secteur(ctx, Point{p.x(), p.y()});
            const bool meme = ctx.etat.secteur_touche == 1;
            ctx.etat.secteur_touche = aucun_secteur;
            if (meme) {
                points_secteur = {points.front(), QPointF(p)};
                break;
            }
        }
        if (points_secteur.empty())
            return;
        const auto& b = boite_bouton_central;
        points.emplace_back((b[0] + b[2]) / 2.0, (b[1] + b[3]) / 2.0);
        pret = true;
    }

    void bouger(size_t i, bool un_secteur)
    {
        const auto& tour = un_secteur ? points_secteur : points;
        const QPointF local = tour[i % tour.size()];
        QMouseEvent e(QEvent::MouseMove, local, fenetre->mapToGlobal(local), Qt::NoButton, Qt::NoButton,
                      Qt::NoModifier);
        QCoreApplication::sendEvent(fenetre.get(), &e);
    }
};

Banc& banc()
{
    static Banc b;
    return b;
}

void compter(benchmark::State& state, Banc& b, bool repeindre, bool un_secteur)
{
    CompteurPeintures compteur;
    qApp->installEventFilter(&compteur);
    const size_t n = b.points.size() * 4;
    for (size_t i = 0; i < n; ++i) {
        b.bouger(i, un_secteur);
        if (repeindre)
            QApplication::processEvents();
    }
    QApplication::processEvents();
    qApp->removeEventFilter(&compteur);
    state.counters["paints_per_move"] = double(compteur.peintures) / double(n);
}

void BM_survol_aide_gestionnaire(benchmark::State& state)
{
    Banc& b = banc();
    if (!b.pret) {
        state.SkipWithError("window not in help mode");
        return;
    }
    const bool un_secteur = state.range(0) == 1;
    size_t i = 0;
    for (auto _ : state)
        b.bouger(i++, un_secteur);
    // What the moves asked for is painted outside the count.
    QApplication::processEvents();
    compter(state, b, false, un_secteur);
}

void BM_survol_aide_avec_peinture(benchmark::State& state)
{
    Banc& b = banc();
    if (!b.pret) {
        state.SkipWithError("window not in help mode");
        return;
    }
    const bool un_secteur = state.range(0) == 1;
    size_t i = 0;
    for (auto _ : state) {
        b.bouger(i++, un_secteur);
        QApplication::processEvents();
    }
    compter(state, b, true, un_secteur);
}

} // namespace

// DALMOR_SURVOL_ITERATIONS=N fixes the number of moves, so that an
// instruction count (callgrind) divides by a known number.
int main(int argc, char** argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    installer_polices();
    const int iterations = qEnvironmentVariableIntValue("DALMOR_SURVOL_ITERATIONS");
    for (auto [nom, f] : {std::pair{"BM_survol_aide_gestionnaire", &BM_survol_aide_gestionnaire},
                          std::pair{"BM_survol_aide_avec_peinture", &BM_survol_aide_avec_peinture}}) {
        auto* b = benchmark::RegisterBenchmark(nom, f)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
        if (iterations > 0)
            b->Iterations(iterations);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    banc().fenetre->hide();
    return 0;
}
