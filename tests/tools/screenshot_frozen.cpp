// Renders the lab window with a frozen picture, one marked particle and its read-out label held
// up by a pressed mouse button, and writes it to the PNG file given as the only argument.
#include <QApplication>
#include <QMouseEvent>
#include <QTimer>
#include <cstdio>
#include <memory>

#include "common/clock.h"
#include "common/random.h"
#include "lab/tools/particle_tools.h"
#include "lab/window/vimbel.h"
#include "platform/twips.h"
#include "startup/control_pantalla.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s out.png\n", argv[0]);
        return 2;
    }
    QApplication app(argc, argv);
    using namespace orvanel;
    SetTwipsPerPixel(15);
    ProbeResult probe;
    probe.budget.calibratedCount = 125;
    MixRandom random(20240611);
    auto lab = std::make_unique<Vimbel>(probe, DefaultClock(), random, nullptr);
    if (!lab->Load()) return 1;
    lab->resize(1280, 960);
    lab->show();
    // Let the gas move for a moment, then freeze it, mark a particle and hold its read-out.
    QTimer::singleShot(1500, [&] {
        lab->AccionsCongelar->trigger();
        lab->AccionsMarcar->trigger();
        lab->DadesVelUna->trigger();
        const int i = 7;
        const auto k = static_cast<std::size_t>(i);
        const float half = lab->model.drawSize[k] / 2;
        const QPointF at(TwipsToPixels(lab->model.drawLeft[k] + half),
                         TwipsToPixels(lab->model.drawTop[k] + half));
        if (HitParticle(lab->model, PixelsToTwips(at.x()), PixelsToTwips(at.y())) != i) {
            std::fprintf(stderr, "particle %d is covered by a lower index at its centre\n", i);
        }
        QMouseEvent press(QEvent::MouseButtonPress, at, lab->Caja->mapToGlobal(at), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(lab->Caja, &press);
        QTimer::singleShot(300, [&] {
            const bool saved = lab->grab().save(QString::fromLocal8Bit(argv[1]));
            QApplication::exit(saved ? 0 : 1);
        });
    });
    return QApplication::exec();
}
