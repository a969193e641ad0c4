#include "lab/model/gas_laws.h"

#include <charconv>
#include <cmath>
#include <string_view>

#include "common/numbers.h"

namespace orvanel {
namespace {

constexpr double kCelsiusZero = 273.15;

double SquaredErrors(const std::vector<Point>& points, auto model) {
    double sum = 0;
    for (const Point& p : points) sum += (p.y - model(p.x)) * (p.y - model(p.x));
    return sum;
}

// 1 - SSres / SStot. Points of one y have nothing to explain: 1 when the model meets them all
// (to rounding), else 0.
double Determination(const std::vector<Point>& points, double residual) {
    double mean = 0, scale = 0;
    for (const Point& p : points) {
        mean += p.y;
        scale += p.y * p.y;
    }
    mean /= static_cast<double>(points.size());
    double total = 0;
    for (const Point& p : points) total += (p.y - mean) * (p.y - mean);
    const double negligible = 1e-12 * scale;
    if (total <= negligible) return residual <= negligible ? 1 : 0;
    return 1 - residual / total;
}

std::string_view Trimmed(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

// A field that is a number text and nothing else.
std::optional<double> WholeNumber(std::string_view field) {
    const std::string_view s = Trimmed(field);
    double value = 0;
    if (s.empty()) return std::nullopt;
    const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (error != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return value;
}

bool StartsWith(const std::string& text, std::string_view title) {
    return text.compare(0, title.size(), title) == 0;
}

}  // namespace

std::optional<LineFit> FitLine(const std::vector<Point>& points) {
    if (points.size() < 2) return std::nullopt;
    const double n = static_cast<double>(points.size());
    double mx = 0, my = 0;
    for (const Point& p : points) {
        mx += p.x;
        my += p.y;
    }
    mx /= n;
    my /= n;
    double sxx = 0, sxy = 0;
    for (const Point& p : points) {
        sxx += (p.x - mx) * (p.x - mx);
        sxy += (p.x - mx) * (p.y - my);
    }
    if (sxx == 0) return std::nullopt;
    LineFit fit{};
    fit.slope = sxy / sxx;
    fit.intercept = my - fit.slope * mx;
    const double residual =
        SquaredErrors(points, [&](double x) { return fit.intercept + fit.slope * x; });
    fit.r2 = Determination(points, residual);
    return fit;
}

std::optional<HyperbolaFit> FitHyperbola(const std::vector<Point>& points) {
    if (points.empty()) return std::nullopt;
    // Least squares of y against u = 1 / x through the origin: k = sum(y u) / sum(u^2).
    double yu = 0, uu = 0;
    for (const Point& p : points) {
        if (p.x == 0) return std::nullopt;
        yu += p.y / p.x;
        uu += 1 / (p.x * p.x);
    }
    HyperbolaFit fit{};
    fit.k = yu / uu;
    const double residual = SquaredErrors(points, [&](double x) { return fit.k / x; });
    fit.r2 = Determination(points, residual);
    return fit;
}

std::optional<Spread> SpreadOf(const std::vector<double>& values) {
    if (values.empty()) return std::nullopt;
    const double n = static_cast<double>(values.size());
    double mean = 0;
    for (double v : values) mean += v;
    mean /= n;
    double squares = 0;
    for (double v : values) squares += (v - mean) * (v - mean);
    Spread s{};
    s.mean = mean;
    s.sd = values.size() > 1 ? std::sqrt(squares / (n - 1)) : 0;
    s.sdPercent = mean != 0 ? 100 * s.sd / std::fabs(mean) : 0;
    return s;
}

std::optional<AbsoluteZero> AbsoluteZeroOf(const LineFit& line) {
    if (line.slope == 0) return std::nullopt;
    AbsoluteZero zero{};
    zero.kelvin = -line.intercept / line.slope;
    zero.celsius = zero.kelvin - kCelsiusZero;
    return zero;
}

std::vector<Point> PressureTableRows(const std::string& text, TableKind kind) {
    std::vector<Point> rows;
    // Until a P-V table's first reading writes its header, the text is the previous table.
    const bool pv = kind == TableKind::PressureVolume;
    if (!pv && kind != TableKind::PressureTemperature) return rows;
    if (!StartsWith(text, pv ? "Taula de Pressió-Volum" : "Dades Pressió-Temperatura")) return rows;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string_view line(text.data() + start, end - start);
        start = end + 1;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        // The origin row is the table's own, not a measurement: measured rows are number
        // texts, " 0" for a zero.
        if (line == std::string_view("0\t0")) continue;
        const std::size_t tab = line.find('\t');
        if (tab == std::string_view::npos) continue;
        const std::size_t tab2 = line.find('\t', tab + 1);
        const auto pressure = WholeNumber(line.substr(0, tab));
        const auto other = WholeNumber(line.substr(
            tab + 1, tab2 == std::string_view::npos ? std::string_view::npos : tab2 - tab - 1));
        if (pressure && other) rows.push_back({*other, *pressure});
    }
    return rows;
}

std::optional<double> TheoryPressure(const GasModel& model, std::int32_t n, std::int32_t m) {
    if (m <= 0) return std::nullopt;
    const double d = model.diameter;
    const double volume = (static_cast<double>(model.boxWidth) - d) *
                          (static_cast<double>(model.boxHeight) - d) *
                          (static_cast<double>(model.boxDepth) - d);
    if (!(volume > 0)) return std::nullopt;
    double squares = 0;  // N <v^2>, units per tick squared
    for (int i = 0; i < model.particleCount; ++i) {
        const auto k = static_cast<std::size_t>(i);
        const double vx = model.velX[k], vy = model.velY[k], vz = model.velZ[k];
        squares += vx * vx + vy * vy + vz * vz;
    }
    const double ticksPerSecond = static_cast<double>(n) / (static_cast<double>(m) / 100);
    return squares * ticksPerSecond * ticksPerSecond / (3 * volume) * 10000000;
}

float RequestedTemperature(int clockInterval) {
    return static_cast<float>(250000.0 / (static_cast<double>(clockInterval) * clockInterval));
}

bool ClockFallsBehind(float measured, float requested) {
    return static_cast<double>(measured) < 0.98 * requested;
}

std::string ClockBehindCaption(float requested) {
    // Short enough for the status line's three lines.
    return "L'ordinador no arriba als" + NumberText(requested) +
           " K: proveu-ho amb menys partícules.";
}

}  // namespace orvanel
