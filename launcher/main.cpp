// The launcher: the start-up probe, the calibration, then the menu window.
#include <QApplication>
#include <memory>

#include "common/calibration_file.h"
#include "common/clock.h"
#include "common/random.h"
#include "launcher/calibration/optim_boles.h"
#include "launcher/menu/models.h"
#include "platform/program_identity.h"
#include "platform/session_bus.h"
#include "platform/translations.h"
#include "platform/window.h"
#include "startup/control_pantalla.h"

int main(int argc, char** argv) {
    orvanel::StartNoSessionBus();
    QApplication app(argc, argv);
    // Hidden windows and the probe's closing never end the launcher; its exit commands do.
    QApplication::setQuitOnLastWindowClosed(false);
    using namespace orvanel;
    InstallCatalanQtTexts();
    SetProgramIdentity(QStringLiteral("org.orvanel.Orvanel"));
    QtProcessStarter starter;
    std::unique_ptr<Optim_Boles> calibration;
    std::unique_ptr<Models> menu;
    auto* probe =
        new ControlPantalla(ControlPantalla::Variant::Launcher, [&](const ProbeResult& result) {
            calibration = std::make_unique<Optim_Boles>(
                result.scale, DefaultClock(), DefaultRandom(), CalibrationFilePath(), [&] {
                    menu = std::make_unique<Models>(
                        calibration->scale(), DefaultClock(), DefaultRandom(),
                        LauncherServices{starter, ShowPlainMessage, CalibrationFilePath(),
                                         [] { QApplication::exit(0); }});
                    menu->Load();
                    ShowMaximized(menu.get());
                });
            calibration->Load();
            ShowMaximized(calibration.get());
        });
    ShowMaximized(probe);
    const int rc = QApplication::exec();
    menu.reset();
    calibration.reset();
    return rc;
}
