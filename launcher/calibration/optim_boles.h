// The calibration window: a plain light cyan window whose row of squares grows by one for each
// trial while ever more (invisible) balls are animated, until ten ticks no longer fit in the
// allowed time. It then writes the calibration file, opens the menu window and hides itself.
#pragma once

#include <QLabel>
#include <QTimer>
#include <QWidget>
#include <array>
#include <functional>
#include <string>

#include "common/clock.h"
#include "common/random.h"
#include "common/screen_scale.h"
#include "launcher/calibration/calibration.h"
#include "platform/picture_box.h"

namespace orvanel {

class Optim_Boles : public QWidget {
  public:
    using OpenMenu = std::function<void()>;
    // `openMenu` shows the menu window once the calibration file is written.
    Optim_Boles(ScreenScale scale, Clock& clock, Random& random, std::string calibrationPath,
                OpenMenu openMenu);

    // The window's start-up: geometry, the first trial of 50 balls, the timer running.
    void Load();

    CalibrationState state;

    PictureBox* Caja;
    std::array<int, kMaxParticles> Cercle{};  // shape ids in Caja
    QTimer* tmrRelloOptim;
    QLabel* lblOptim;
    QLabel* lblPunts;

    void tmrRelloOptim_Timer();
    void SetupBalls();
    void CollideBall(std::int16_t p);

    // True once the calibration file has been written (or its writing failed).
    bool finished() const { return finished_; }
    bool calibrationFileWritten() const { return fileWritten_; }
    ScreenScale scale() const { return scale_; }

  protected:
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    void ConnectHandlers();
    // Sizes the squares so that the whole row, one for each trial, fits inside the window.
    void FitSquares();
    void EndCalibration();

    ScreenScale scale_;
    Clock& clock_;
    Random& random_;
    std::string calibrationPath_;
    OpenMenu openMenu_;
    bool finished_ = false;
    bool fileWritten_ = false;
};

}  // namespace orvanel
