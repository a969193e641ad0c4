// The lab as a user starts it, on the display it is given, set by its own menu and bar to a
// particle count and a motion clock: for measuring the CPU it takes and the temperatures it
// shows. Usage: lab_load [fifties more than 343, or fewer when negative] [clock ms] [seconds];
// prints every new temperature.
#include <QApplication>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>
#include <memory>

#include "common/calibration_file.h"
#include "common/clock.h"
#include "common/random.h"
#include "lab/window/vimbel.h"
#include "platform/window.h"
#include "startup/control_pantalla.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    using namespace orvanel;
    const int more = argc > 1 ? std::atoi(argv[1]) : 1;
    const int clockMs = argc > 2 ? std::atoi(argv[2]) : 20;
    const int seconds = argc > 3 ? std::atoi(argv[3]) : 60;
    // A calibration of 343 particles, the largest, in a folder of its own.
    QTemporaryDir dir;
    const std::string file = dir.filePath(QStringLiteral("Optim_boles.txt")).toStdString();
    if (!WriteCalibrationFile(file, 0.07f, 400)) return 1;
    std::unique_ptr<Vimbel> lab;
    auto* probe = new ControlPantalla(
        ControlPantalla::Variant::Lab,
        [&](const ProbeResult& result) {
            lab = std::make_unique<Vimbel>(result, DefaultClock(), DefaultRandom(), nullptr);
            if (!lab->Load()) {
                QApplication::exit(1);
                return;
            }
            ShowMaximized(lab.get());
            for (int n = 0; n < more; ++n) lab->EinesNombrePAug->trigger();
            for (int n = 0; n > more; --n) lab->EinesNombrePDis->trigger();
            lab->VScrollTemp->setValue(clockMs);
            std::printf("particles %d, clock %d ms\n", lab->model.particleCount,
                        lab->tmrRellotge->interval());
            std::fflush(stdout);
        },
        file);
    ShowMaximized(probe);
    float shown = -1;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (!lab || lab->state.measuredTemperature == shown) return;
        shown = lab->state.measuredTemperature;
        std::printf("temperature %g K\n", static_cast<double>(shown));
        std::fflush(stdout);
    });
    watch.start(200);
    QTimer::singleShot(seconds * 1000, &app, &QApplication::quit);
    const int rc = QApplication::exec();
    lab.reset();
    return rc;
}
