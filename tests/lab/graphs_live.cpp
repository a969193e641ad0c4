// Not a test: runs the lab on the real clock and timers, with the live graphs window open or
// not, and prints every measurement (pressure, temperature, kinetic theory's pressure and the
// ratio as the window shows it) and, at the end, the motion clock's achieved rate and the time
// its ticks took. Usage:
//   graphs_live COUNT DIAMETER_RATIO CLOCK_MS MEASURE_S SECONDS WINDOW(0|1)
#include <QApplication>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "common/clock.h"
#include "common/random.h"
#include "lab/model/gas_laws.h"
#include "lab/window/vimbel.h"
#include "platform/twips.h"
#include "startup/control_pantalla.h"

int main(int argc, char** argv) {
    if (argc != 7) {
        std::fprintf(stderr, "usage: %s COUNT RATIO CLOCK_MS MEASURE_S SECONDS WINDOW\n", argv[0]);
        return 2;
    }
    const int count = std::atoi(argv[1]);
    const double ratio = std::atof(argv[2]);
    const int clockMs = std::atoi(argv[3]);
    const int measure = std::atoi(argv[4]);
    const double seconds = std::atof(argv[5]);
    const bool window = std::atoi(argv[6]) != 0;
    QApplication app(argc, argv);
    using namespace orvanel;
    SetTwipsPerPixel(15);
    ProbeResult probe;
    probe.budget.calibratedCount = 64;
    auto lab = std::make_unique<Vimbel>(probe, DefaultClock(), DefaultRandom(), nullptr);
    if (!lab->Load()) return 1;
    lab->show();
    if (ratio == 0.5) lab->EinesDiam05->trigger();
    if (ratio == 2) lab->EinesDiam2->trigger();
    lab->model.requestedCount = static_cast<float>(count);
    lab->SetupParticles();
    lab->VScrollTemp->setValue(clockMs);
    for (auto [s, item] : {std::pair{5, lab->EinesTempsP5}, std::pair{20, lab->EinesTempsP20},
                           std::pair{30, lab->EinesTempsP30}}) {
        if (measure == s) item->trigger();
    }
    if (window) lab->FinGrafiques->trigger();

    // The motion clock's ticks, timed one by one.
    QObject::disconnect(lab->tmrRellotge, &QTimer::timeout, lab.get(), &Vimbel::tmrRellotge_Timer);
    long ticks = 0;
    double tickSeconds = 0, longest = 0;
    QElapsedTimer run;
    run.start();
    QObject::connect(lab->tmrRellotge, &QTimer::timeout, [&] {
        QElapsedTimer t;
        t.start();
        lab->tmrRellotge_Timer();
        const double s = static_cast<double>(t.nsecsElapsed()) / 1e9;
        tickSeconds += s;
        longest = std::max(longest, s);
        ++ticks;
    });

    std::printf("count %d ratio %g clock %d ms (asks %g K) measure %d s window %d\n",
                lab->model.particleCount, ratio, clockMs, RequestedTemperature(clockMs), measure,
                window);
    QString last;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        const QString shown = lab->lblTermo->text() + lab->txtPres->text();
        if (shown == last || lab->txtPres->text().isEmpty()) return;
        last = shown;
        QString theory;
        if (frmGrafiques* w = lab->GraphsWindow()) {
            theory = w->lblTeoria->text();
            theory.remove(QRegularExpression(QStringLiteral("<[^>]*>")));
        }
        std::printf("%7.1f s  P %s  T %s  %s  [%s]\n", run.elapsed() / 1000.0,
                    qPrintable(lab->txtPres->text()), qPrintable(lab->lblTermo->text()),
                    qPrintable(theory), qPrintable(lab->lblPresTemp->text()));
        std::fflush(stdout);
    });
    poll.start(50);
    QTimer::singleShot(static_cast<int>(seconds * 1000), [&] {
        const double elapsed = run.elapsed() / 1000.0;
        std::printf(
            "motion ticks %ld in %.1f s: %.2f per s (nominal %.2f); tick time mean %.3f ms, "
            "longest %.3f ms\n",
            ticks, elapsed, ticks / elapsed, 1000.0 / clockMs, 1000 * tickSeconds / ticks,
            1000 * longest);
        QApplication::exit(0);
    });
    return QApplication::exec();
}
