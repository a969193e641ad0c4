// The particles' speeds against the Maxwell-Boltzmann distribution of an ideal gas with the
// same number of particles and the same mean of v^2 (equal masses: kT/m = <v^2> / 3).
#pragma once

#include <vector>

#include "lab/model/gas_model.h"

namespace orvanel {

// Speeds |v| of particles 0 .. particleCount - 1, in model units per tick.
std::vector<double> ParticleSpeeds(const GasModel& model);

struct SpeedHistogram {
    std::vector<int> counts;  // one per bin
    double binWidth = 0;      // bins start at 0
    double meanSpeed = 0;
    double rmsSpeed = 0;  // sqrt(<v^2>)
    int total = 0;
};

// `bins` bins over 0 .. 3 rms: energy is kept, so the range stays put while the shape changes;
// the Maxwell-Boltzmann tail beyond 3 rms holds about 1e-5 of the particles, and any speed
// there is counted in the last bin.
SpeedHistogram HistogramOfSpeeds(const std::vector<double>& speeds, int bins);
// The same in bins of the given width, so that two gases share one axis.
SpeedHistogram HistogramOfSpeeds(const std::vector<double>& speeds, int bins, double binWidth);

// Speeds of the particles of one gas (0 the first, 1 the second).
std::vector<double> GasSpeeds(const GasModel& model, int gas);

// Density and cumulative distribution of the speed for the given mean of v^2.
double MaxwellBoltzmannDensity(double speed, double meanSquare);
double MaxwellBoltzmannCdf(double speed, double meanSquare);

// Kolmogorov-Smirnov statistic: the largest gap between the speeds' empirical distribution and
// the Maxwell-Boltzmann one with their own mean of v^2. For n speeds drawn from that
// distribution it exceeds 1.36 / sqrt(n) only 5 times in 100.
double KsDistanceToMaxwell(std::vector<double> speeds);

// <v^4> / <v^2>^2: 5/3 for Maxwell-Boltzmann, about 1.45 for the start-up speed table, whose
// bell has neither slow particles nor a fast tail. It needs no binning and sees the tails.
double SpeedFlatness(const std::vector<double>& speeds);

}  // namespace orvanel
