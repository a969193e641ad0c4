#include "lab/model/speed_distribution.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace orvanel {
namespace {

double MeanSquare(const std::vector<double>& speeds) {
    double sum = 0;
    for (double s : speeds) sum += s * s;
    return speeds.empty() ? 0 : sum / static_cast<double>(speeds.size());
}
}  // namespace

std::vector<double> ParticleSpeeds(const GasModel& m) {
    std::vector<double> speeds;
    for (std::size_t i = 0; i < static_cast<std::size_t>(std::max<int>(m.particleCount, 0)); ++i) {
        const double x = m.velX[i], y = m.velY[i], z = m.velZ[i];
        speeds.push_back(std::sqrt(x * x + y * y + z * z));
    }
    return speeds;
}

std::vector<double> GasSpeeds(const GasModel& m, int gas) {
    std::vector<double> speeds;
    for (std::size_t i = 0; i < static_cast<std::size_t>(std::max<int>(m.particleCount, 0)); ++i) {
        if (m.gas[i] != gas) continue;
        const double x = m.velX[i], y = m.velY[i], z = m.velZ[i];
        speeds.push_back(std::sqrt(x * x + y * y + z * z));
    }
    return speeds;
}

SpeedHistogram HistogramOfSpeeds(const std::vector<double>& speeds, int bins) {
    return HistogramOfSpeeds(speeds, bins, -1);
}

SpeedHistogram HistogramOfSpeeds(const std::vector<double>& speeds, int bins, double binWidth) {
    SpeedHistogram h;
    h.counts.assign(static_cast<std::size_t>(std::max(bins, 1)), 0);
    h.total = static_cast<int>(speeds.size());
    if (speeds.empty()) return h;
    double sum = 0;
    for (double s : speeds) sum += s;
    h.meanSpeed = sum / static_cast<double>(speeds.size());
    h.rmsSpeed = std::sqrt(MeanSquare(speeds));
    // Without a width of its own, over 0 .. 3 rms.
    h.binWidth = binWidth > 0 ? binWidth : 3 * h.rmsSpeed / static_cast<double>(h.counts.size());
    if (!(h.binWidth > 0)) {
        h.counts[0] = h.total;  // all at rest
        return h;
    }
    const auto last = static_cast<long>(h.counts.size()) - 1;
    for (double s : speeds) {
        const long k = std::clamp(static_cast<long>(s / h.binWidth), 0L, last);
        ++h.counts[static_cast<std::size_t>(k)];
    }
    return h;
}

double MaxwellBoltzmannDensity(double v, double meanSquare) {
    if (!(meanSquare > 0) || v < 0) return 0;
    const double a2 = meanSquare / 3;  // kT/m
    return std::sqrt(2 / std::numbers::pi) * v * v / (a2 * std::sqrt(a2)) *
           std::exp(-v * v / (2 * a2));
}

double MaxwellBoltzmannCdf(double v, double meanSquare) {
    if (!(meanSquare > 0) || v <= 0) return 0;
    const double a = std::sqrt(meanSquare / 3);
    const double x = v / a;
    return std::erf(x / std::sqrt(2.0)) -
           std::sqrt(2 / std::numbers::pi) * x * std::exp(-x * x / 2);
}

double KsDistanceToMaxwell(std::vector<double> speeds) {
    if (speeds.empty()) return 0;
    const double meanSquare = MeanSquare(speeds);
    std::sort(speeds.begin(), speeds.end());
    const double n = static_cast<double>(speeds.size());
    double d = 0;
    for (std::size_t k = 0; k < speeds.size(); ++k) {
        const double f = MaxwellBoltzmannCdf(speeds[k], meanSquare);
        d = std::max({d, static_cast<double>(k + 1) / n - f, f - static_cast<double>(k) / n});
    }
    return d;
}

double SpeedFlatness(const std::vector<double>& speeds) {
    double second = 0, fourth = 0;
    for (double s : speeds) {
        second += s * s;
        fourth += s * s * s * s;
    }
    if (!(second > 0)) return 0;
    const double n = static_cast<double>(speeds.size());
    return (fourth / n) / ((second / n) * (second / n));
}

}  // namespace orvanel
