// The lab's motion clock at 50..400 particles. The model step alone (pair contacts, walls,
// projection) in a bare gas; then one whole tick of the real lab window, shown offscreen at its
// real size: the measurement check, the step, the shapes and the painting of the box. Each case
// prints its share of the 20 ms budget of the fastest clock as a percentage. The model step also
// with real elastic collisions ("Xocs elàstics reals") instead of the axis exchange, in the
// start-up gas and in dense gases of 400 particles (packing fraction of the corners' cube, in
// hundredths), where a tick holds hundreds of collisions.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QEvent>
#include <chrono>
#include <memory>

#include "common/clock.h"
#include "common/random.h"
#include "lab/model/motion.h"
#include "lab/model/particles.h"
#include "lab/window/vimbel.h"
#include "platform/twips.h"
#include "tests/support/sphere_gas.h"

namespace {

using namespace orvanel;
using Steady = std::chrono::steady_clock;

// Wall time per iteration as a percentage of the 20 ms of the fastest motion clock.
void ReportBudget(benchmark::State& state, Steady::duration elapsed) {
    const double perTick =
        std::chrono::duration<double>(elapsed).count() /
        static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
    state.counters["budget_%"] = perTick / 0.020 * 100;
}

void ModelStep(benchmark::State& state, bool realCollisions) {
    GasModel model;
    model.realCollisions = realCollisions;
    MixRandom random{2024};
    SetCubeEdge(model, 7000);
    model.requestedCount = static_cast<float>(state.range(0));
    model.diameterSetting = 128;
    PlaceParticles(model, random, DefaultClock());
    float impulse = 0;
    const Steady::time_point start = Steady::now();
    for (auto _ : state) {
        MotionStep(model, impulse);
        benchmark::DoNotOptimize(impulse);
    }
    ReportBudget(state, Steady::now() - start);
}

void BM_ModelStep(benchmark::State& state) { ModelStep(state, false); }
void BM_ModelStepElastic(benchmark::State& state) { ModelStep(state, true); }

void BM_ModelStepElasticDense(benchmark::State& state) {
    // The lab's speeds: a mean of 0.93 diameters a tick.
    GasModel model =
        testing::LatticeModel(400, static_cast<double>(state.range(0)) / 100, 128, 0.93 * 128, 1);
    float impulse = 0;
    // Melted from the lattice first.
    for (int t = 0; t < 50; ++t) MotionStep(model, impulse);
    const Steady::time_point start = Steady::now();
    for (auto _ : state) {
        MotionStep(model, impulse);
        benchmark::DoNotOptimize(impulse);
    }
    ReportBudget(state, Steady::now() - start);
}

// Counts the box's paint events, to check that every tick was painted.
class PaintCounter : public QObject {
  public:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) ++paints;
        return false;
    }
    long paints = 0;
};

void BM_LabTickWithPainting(benchmark::State& state) {
    ProbeResult probe;
    probe.budget.calibratedCount = 64;
    MixRandom random{2024};
    auto lab = std::make_unique<Vimbel>(probe, DefaultClock(), random, nullptr);
    if (!lab->Load()) {
        state.SkipWithError("the lab did not start");
        return;
    }
    lab->tmrRellotge->stop();
    lab->tmrPropietats->stop();
    lab->model.requestedCount = static_cast<float>(state.range(0));
    lab->SetupParticles();
    lab->show();
    PaintCounter counter;
    lab->Caja->installEventFilter(&counter);
    QApplication::processEvents();
    counter.paints = 0;
    const Steady::time_point start = Steady::now();
    for (auto _ : state) {
        lab->tmrRellotge_Timer();
        // The posted update request paints the changed part of the box into the window's
        // offscreen backing store, as the event loop does after a tick.
        QApplication::processEvents();
    }
    ReportBudget(state, Steady::now() - start);
    if (counter.paints < state.iterations()) state.SkipWithError("a tick was not painted");
}

BENCHMARK(BM_ModelStep)->Arg(50)->Arg(125)->Arg(216)->Arg(343)->Arg(400);
BENCHMARK(BM_ModelStepElastic)->Arg(50)->Arg(125)->Arg(216)->Arg(343)->Arg(400);
BENCHMARK(BM_ModelStepElasticDense)->Arg(10)->Arg(20)->Arg(30)->Arg(40);
BENCHMARK(BM_LabTickWithPainting)->Arg(50)->Arg(125)->Arg(216)->Arg(343)->Arg(400);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    SetTwipsPerPixel(15);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
