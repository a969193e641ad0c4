// The page's time: the system's clock, or for the page's tests a clock that stands still until
// it is moved on, so a 10 s measuring interval takes no real time.
#pragma once

#include "common/clock.h"

namespace orvanel {

class PageClock final : public Clock {
  public:
    float timeOfDay() const override {
        return fake_ ? static_cast<float>(now_) : system_.timeOfDay();
    }
    double monotonic() const override { return fake_ ? now_ : system_.monotonic(); }
    // From now on the clock reads `start` and moves only by advance().
    void stand(double start) {
        fake_ = true;
        now_ = start;
    }
    void advance(double seconds) { now_ += seconds; }

  private:
    SystemClock system_;
    bool fake_ = false;
    double now_ = 0;
};

}  // namespace orvanel
