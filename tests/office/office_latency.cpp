// Not a test: runs the lab window with a real LibreOffice (its own profile and pipe, given as
// arguments) and exports a pressure–volume table, measuring how long the user-interface thread
// is kept from its timers meanwhile. Prints the figures; stays open for a screenshot.
// Usage: office_latency <pipe> <profile-url> <seconds-to-stay> [help]
// (with "help" it also opens the help window). It exports to Arxius_models/DadesPV.xls of
// the current directory; docs/calc-pv.png shows the shipped workbook with a table the lab
// measured.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTimer>
#include <cstdio>

#include "common/clock.h"
#include "common/random.h"
#include "lab/model/tables.h"
#include "lab/office/libreoffice_suite.h"
#include "lab/window/vimbel.h"
#include "platform/data_folder.h"
#include "platform/window.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    using namespace orvanel;
    if (argc < 4) return 2;
    // This program lies outside the delivered folder: the current directory stands for it.
    SetDeliveredFolder(QDir::currentPath());
    ProbeResult probe;
    Vimbel lab(probe, DefaultClock(), DefaultRandom(), nullptr);
    if (!lab.Load()) return 1;
    ShowMaximized(&lab);

    OfficeHelper::Options options;
    options.helperPath = ORVANEL_OFFICE_HELPER;
    options.helperArgs = {"--pipe", argv[1], "--profile", argv[2]};
    auto helper = std::make_shared<OfficeHelper>(options);
    OfficeServices services = DefaultOfficeServices();
    services.spreadsheet = std::make_shared<LibreOfficeCalc>(helper);
    services.wordProcessor = std::make_shared<LibreOfficeWriter>(helper);
    lab.SetOfficeServices(std::move(services));

    // A table as the lab builds it: the pressure falls as the volume grows.
    DataTable table = PvTable(1, 125, 300);
    for (int v = 2000; v <= 9000; v += 500) {
        table.rows.push_back(PvRow(2.4e7f / static_cast<float>(v), static_cast<float>(v)));
    }
    lab.state.table = table;

    QElapsedTimer sinceTick, total;
    qint64 worstGap = 0, clickMs = 0;
    bool running = false;
    QTimer probeTimer;
    probeTimer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&probeTimer, &QTimer::timeout, [&] {
        if (running) worstGap = std::max(worstGap, sinceTick.elapsed());
        sinceTick.restart();
        if (running && lab.OfficeIdle()) {
            running = false;
            std::printf("handler on the GUI thread: %lld ms\n", static_cast<long long>(clickMs));
            std::printf("longest gap between 10 ms ticks during the export: %lld ms\n",
                        static_cast<long long>(worstGap));
            std::printf("export finished after: %lld ms\n",
                        static_cast<long long>(total.elapsed()));
            std::fflush(stdout);
        }
    });
    probeTimer.start(10);
    sinceTick.start();
    QTimer::singleShot(1000, [&] {
        total.start();
        QElapsedTimer click;
        click.start();
        lab.ArxiuExcelPV_Click();
        clickMs = click.elapsed();
        running = true;
    });
    if (argc > 4 && std::string(argv[4]) == "help") lab.mnuAjuda_Click();
    QTimer::singleShot(std::atoi(argv[3]) * 1000, [] { QApplication::exit(0); });
    return QApplication::exec();
}
