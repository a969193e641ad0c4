// Replacements for time and randomness, so tests are reproducible and take no real time.
#pragma once

#include <cstddef>
#include <vector>

#include "common/clock.h"
#include "common/random.h"

namespace orvanel::testing {

class FakeClock final : public Clock {
  public:
    float timeOfDay() const override { return static_cast<float>(now_); }
    double monotonic() const override { return now_; }
    void advance(double seconds) { now_ += seconds; }
    void set(double seconds) { now_ = seconds; }

  private:
    double now_ = 1000;
};

// Plays back the given numbers in a loop; re-seeding is recorded and changes nothing.
class ScriptedRandom final : public Random {
  public:
    explicit ScriptedRandom(std::vector<float> values) : values_(std::move(values)) {}
    float next() override {
        const float v = values_[next_ % values_.size()];
        ++next_;
        return v;
    }
    void randomize(float) override { ++reseeds; }
    std::size_t draws() const { return next_; }
    int reseeds = 0;

  private:
    std::vector<float> values_;
    std::size_t next_ = 0;
};

}  // namespace orvanel::testing
