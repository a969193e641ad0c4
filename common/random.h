// Uniform random numbers for particle setup and the launcher's balls.
#pragma once

#include <cstdint>

namespace orvanel {

class Random {
  public:
    virtual ~Random() = default;
    // Next uniform single in [0, 1).
    virtual float next() = 0;
    // Mixes a clock reading into the state. It never restarts a sequence: two re-seeds with
    // the same reading, with draws in between or not, are followed by different numbers.
    virtual void randomize(float clockReading) = 0;
};

class MixRandom final : public Random {
  public:
    explicit MixRandom(std::uint64_t seed);
    float next() override;
    void randomize(float clockReading) override;

  private:
    std::uint64_t state_;
};

// The generator used by the programs outside tests, seeded from the system's entropy.
Random& DefaultRandom();

}  // namespace orvanel
