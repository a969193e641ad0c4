// One tick of the lab's motion clock: the model step (pair contacts, walls, projection) plus
// the update of every particle shape, and optionally the repaint of the box picture.
#include <benchmark/benchmark.h>

#include <QApplication>

#include "common/clock.h"
#include "lab/model/motion.h"
#include "lab/model/particles.h"
#include "platform/picture_box.h"
#include "platform/twips.h"

namespace {

using namespace orvanel;

struct Gas {
    explicit Gas(int count) {
        SetCubeEdge(model, 7000);
        model.requestedCount = static_cast<float>(count);
        model.diameterSetting = 128;
        PlaceParticles(model, random, DefaultClock());
        box.setSizeTwips(8750, 8750);
        for (int i = 0; i < 400; ++i) ids[i] = box.addShape(PictureBox::ShapeKind::Circle);
        for (int i = 0; i < count; ++i) box.shape(ids[i]).visible = true;
    }
    void Tick() {
        MotionStep(model, impulse);
        for (int i = 0; i < model.particleCount; ++i) {
            box.setShapeSize(ids[i], model.drawSize[i], model.drawSize[i]);
            box.moveShape(ids[i], model.drawLeft[i], model.drawTop[i]);
        }
    }
    GasModel model;
    MixRandom random{2024};
    PictureBox box;
    int ids[400];
    float impulse = 0;
};

void BM_MotionTick(benchmark::State& state) {
    Gas gas(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        gas.Tick();
        benchmark::DoNotOptimize(gas.impulse);
    }
    state.counters["share_of_20ms"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * 0.02, benchmark::Counter::kIsRate |
                                                            benchmark::Counter::kInvert);
}

void BM_MotionTickAndPaint(benchmark::State& state) {
    Gas gas(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        gas.Tick();
        benchmark::DoNotOptimize(gas.box.render());
    }
    state.counters["share_of_20ms"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * 0.02, benchmark::Counter::kIsRate |
                                                            benchmark::Counter::kInvert);
}

BENCHMARK(BM_MotionTick)->Arg(50)->Arg(125)->Arg(216)->Arg(343)->Arg(400);
BENCHMARK(BM_MotionTickAndPaint)->Arg(50)->Arg(125)->Arg(216)->Arg(343)->Arg(400);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    SetTwipsPerPixel(15);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
