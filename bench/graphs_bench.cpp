// The live graphs window's work on the lab's thread: one redraw after a measurement (the
// series rebuilt and both charts painted), and the once-a-second check that finds nothing new.
// The window redraws only on a measurement or a changed table, so its share of the motion
// clock is one redraw per measuring interval (5 s or more) against 50 ticks a second at 20 ms.
#include <benchmark/benchmark.h>

#include <QApplication>

#include "common/clock.h"
#include "lab/model/particles.h"
#include "lab/model/tables.h"
#include "lab/window/frm_grafiques.h"
#include "platform/twips.h"

namespace {

using namespace orvanel;

struct Lab {
    explicit Lab(int rows) {
        SetCubeEdge(model, 7000);
        model.requestedCount = 400;
        model.diameterSetting = 128;
        PlaceParticles(model, random, DefaultClock());
        state.clockInterval = 20;
        state.pvTableActive = rows > 0;
        if (rows > 0) state.table = PvTable(1, 400, 625);
        for (int i = 0; i < rows; ++i) {
            state.table.rows.push_back(PvRow(static_cast<float>(1.0e7 / (1000 + 300 * i)),
                                             static_cast<float>(1000 + 300 * i)));
        }
        reading.measured = MeasuredValues{30000, 625};
        reading.motionTicks = 500;
        reading.referenceTicks = 1000;
    }
    GasModel model;
    LabWindowState state;
    MixRandom random{2024};
    CycleReading reading;
};

void BM_GraphsRedraw(benchmark::State& st) {
    Lab lab(static_cast<int>(st.range(0)));
    frmGrafiques window(nullptr, lab.model, lab.state, 1);
    window.tmrRefresc->stop();
    window.show();
    double now = 0;
    for (auto _ : st) {
        window.Measured(lab.reading, now += 10, false);
        QCoreApplication::processEvents();  // the charts' layout, as the event loop would
        benchmark::DoNotOptimize(window.grab());
    }
    // The share of the lab's thread if it redrew every second, the most it does.
    st.counters["share_at_1_per_s"] =
        benchmark::Counter(static_cast<double>(st.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_GraphsIdleCheck(benchmark::State& st) {
    Lab lab(20);
    frmGrafiques window(nullptr, lab.model, lab.state, 1);
    window.tmrRefresc->stop();
    for (auto _ : st) window.tmrRefresc_Timer();
    if (window.redrawCount() != 1) st.SkipWithError("redrew without a change");
}

// 0: no table, the time plots; 4 and 20: a P-V table of that many rows.
BENCHMARK(BM_GraphsRedraw)->Arg(0)->Arg(4)->Arg(20)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GraphsIdleCheck);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    SetTwipsPerPixel(15);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
