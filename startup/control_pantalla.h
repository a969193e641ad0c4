// The first window of both programs: an empty, maximized, light blue window that measures the
// screen on its timer's first tick, chooses the layout scale (and, in the lab, the particle
// budget from the calibration file), opens the next window and closes itself.
#pragma once

#include <QLabel>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <string>

#include "common/calibration_file.h"
#include "common/screen_scale.h"

namespace orvanel {

struct ProbeResult {
    ScreenScale scale;
    ParticleBudget budget;  // the lab's only
};

class ControlPantalla : public QWidget {
  public:
    enum class Variant { Lab, Launcher };
    using OpenNext = std::function<void(const ProbeResult&)>;

    // The lab reads its budget from `calibrationPath`, or from `presetPath` (the machine's)
    // when the user has no calibration file.
    ControlPantalla(Variant variant, OpenNext openNext, std::string calibrationPath = {},
                    std::string presetPath = {});

    QLabel* Label1;
    QLabel* Label2;
    QTimer* Timer1;

    // The probe; runs once.
    void Timer1_Timer();
    // Outer width of this window when maximized, in twips: the primary screen's available width
    // plus the window frame (window managers maximize late, or never under a bare X server).
    double outerWidthTwips() const;

  private:
    Variant variant_;
    OpenNext openNext_;
    std::string calibrationPath_;
    std::string presetPath_;
};

}  // namespace orvanel
