// Time sources. Every window reads time through a Clock so tests can replace it and
// a 10 s measuring interval takes no real time.
#pragma once

namespace orvanel {

class Clock {
  public:
    virtual ~Clock() = default;
    // Seconds since local midnight, with fractions, as a single.
    virtual float timeOfDay() const = 0;
    // Seconds on a steady clock: used for every elapsed-time test, so midnight and clock
    // changes do no harm.
    virtual double monotonic() const = 0;
};

class SystemClock final : public Clock {
  public:
    float timeOfDay() const override;
    double monotonic() const override;
};

// The clock used by the programs outside tests.
Clock& DefaultClock();

}  // namespace orvanel
