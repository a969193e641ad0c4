// A launcher menu window started headless with the clock, the generator, the process start,
// the message box and the program's end replaced; its ball timer is stopped.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QMouseEvent>
#include <memory>
#include <vector>

#include "common/calibration_file.h"
#include "launcher/menu/models.h"
#include "platform/data_folder.h"
#include "platform/twips.h"
#include "tests/support/fakes.h"

namespace orvanel::testing {

inline void SendMouse(QWidget* target, QEvent::Type type) {
    const QPointF at(2, 2);
    QMouseEvent event(type, at, target->mapToGlobal(at),
                      type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                      type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                      Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}
inline void Click(QWidget* target) {
    SendMouse(target, QEvent::MouseButtonPress);
    SendMouse(target, QEvent::MouseButtonRelease);
}
class RecordingStarter final : public ProcessStarter {
  public:
    bool startDetached(const QString& program, const QString& workingDirectory, QString* error,
                       qint64* pid) override {
        starts.push_back({program, workingDirectory});
        if (!failure.isEmpty()) {
            *error = failure;
            return false;
        }
        if (pid) *pid = 4242;
        return true;
    }
    struct Start {
        QString program, workingDirectory;
    };
    std::vector<Start> starts;
    QString failure;  // empty: every start succeeds
};

struct ShownMessage {
    QString caption, text;
    Qt::CursorShape pointerWhileShown;
};

class ModelsFixture : public ::testing::Test {
  protected:
    void TearDown() override {
        SetAppPointer(AppPointer::None, QCursor());
        SetDeliveredFolder({});
    }

    void Start(ScreenScale scale = {}, ProcessStarter* processStarter = nullptr) {
        SetTwipsPerPixel(15);
        SetDeliveredFolder(delivered);
        ProcessStarter& used = processStarter ? *processStarter : starter;
        window = std::make_unique<Models>(
            scale, clock, *random,
            LauncherServices{
                used,
                [this](QWidget*, const QString& caption, const QString& text) {
                    const QCursor* c = QApplication::overrideCursor();
                    messages.push_back({caption, text, c ? c->shape() : Qt::BlankCursor});
                },
                path, [this] { ++programEnds; }});
        window->Load();
        window->tmrRellotge->stop();
    }

    // Puts the first `count` balls where a test wants them and plays only with those.
    void UseBalls(int count) { window->balls.decoCount = static_cast<std::int16_t>(count); }
    void PutBall(int i, float x, float y, float z, float vx = 0, float vy = 0, float vz = 0) {
        DecoBalls& b = window->balls;
        const auto k = static_cast<std::size_t>(i);
        b.posX[k] = x, b.posY[k] = y, b.posZ[k] = z;
        b.velX[k] = vx, b.velY[k] = vy, b.velZ[k] = vz;
        ProjectBall(b, i);
    }
    // Position of ball i's shape in Caja's stacking, 0 at the back.
    int StackPosition(int i) const {
        const auto& order = window->Caja->stacking();
        const int id = window->Cercle[static_cast<std::size_t>(i)];
        for (std::size_t n = 0; n < order.size(); ++n)
            if (order[n] == id) return static_cast<int>(n);
        return -1;
    }

    // The launcher's folder: the build folder, where the tests run, unless a test moves it.
    QString delivered = QDir::currentPath();
    std::string path = CalibrationFilePath();
    FakeClock clock;
    std::unique_ptr<Random> random = std::make_unique<MixRandom>(77);
    RecordingStarter starter;
    std::vector<ShownMessage> messages;
    int programEnds = 0;
    std::unique_ptr<Models> window;
};

}  // namespace orvanel::testing
