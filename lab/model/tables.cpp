#include "lab/model/tables.h"

#include <algorithm>
#include <cmath>

#include "common/numbers.h"
#include "lab/captions.h"

namespace orvanel {
namespace {

const std::string kTab = "\t";
const std::string kEol = "\r\n";

// A field of a line as written, and the number it is when it is written as one.
struct Field {
    std::string text;
    bool isNumber = false;
    double number = 0;
};
using Line = std::vector<Field>;

Field Text(std::string text) { return {std::move(text)}; }

// A number text's field: a number cell of the value as written, or text when the value is not
// finite (written " NaN" or " inf").
Field Number(float value) {
    if (!std::isfinite(value)) return Text(NumberText(value));
    return {NumberText(value), true, WrittenValue(value)};
}

Field WholeNumber(float value) {
    const double r = RoundHalfEven(value);
    if (!std::isfinite(r)) return Text(TableNumber(value));
    // The exact whole number below the long long limit, 7 digits above it; a negative zero
    // is written and read as 0.
    const double written = std::fabs(r) < 9.0e18 ? r + 0.0 : WrittenValue(r);
    return {TableNumber(value), true, written};
}

std::string SizeLine(float ratio, int count) {
    return captions::kDiameterField + NumberText(ratio) + captions::kParticlesField +
           NumberText(count);
}

std::vector<Line> HeaderLines(const DataTable& t) {
    switch (t.kind) {
        case TableKind::PressureTemperature:
            return {{Text(captions::kPtTitle)},
                    {Text(SizeLine(t.diameterRatio, t.particleCount))},
                    {Text(captions::kVolumeField + NumberText(t.volume))},
                    {Text(captions::kPtPressureColumn), Text(captions::kPtTemperatureColumn)},
                    // The origin point, written without the blank of a number text.
                    {{"0", true, 0}, {"0", true, 0}}};
        case TableKind::PressureVolume:
            return {{Text(captions::kPvTitle)},
                    {Text(SizeLine(t.diameterRatio, t.particleCount))},
                    {Text(captions::kTemperatureField + NumberText(t.referenceTemp))},
                    {Text(captions::kPvPressureColumn), Text(captions::kPvVolumeColumn)}};
        case TableKind::VolumeTemperature:
            return {{Text(captions::kVtTitle)},
                    {Text(SizeLine(t.diameterRatio, t.particleCount))},
                    {Text(captions::kPressureField + NumberText(t.heldPressure))},
                    {Text(captions::kVolumeColumn), Text(captions::kPtTemperatureColumn)}};
        case TableKind::PressureCount:
            return {{Text(captions::kPnTitle)},
                    {Text(captions::kDiameterField + NumberText(t.diameterRatio) +
                          captions::kVolumeAfterDiameter + NumberText(t.volume))},
                    {Text(captions::kTemperatureField + NumberText(t.referenceTemp))},
                    {Text(captions::kPtPressureColumn), Text(captions::kCountColumn)}};
        case TableKind::VolumeCount:
            return {{Text(captions::kVnTitle)},
                    {Text(captions::kDiameterField + NumberText(t.diameterRatio) +
                          captions::kPressureAfterDiameter + NumberText(t.heldPressure))},
                    {Text(captions::kTemperatureField + NumberText(t.referenceTemp))},
                    {Text(captions::kVolumeColumn), Text(captions::kCountColumn)}};
        case TableKind::Positions: {
            const auto& c = captions::kPositionColumns;
            if (t.onePosition) return {{Text(c[0]), Text(c[1]), Text(c[2]), Text("")}};
            return {{Text(c[0]), Text(c[1]), Text(c[2])}};
        }
        case TableKind::Velocities: {
            const auto& c = captions::kVelocityColumns;
            return {{Text(c[0]), Text(c[1]), Text(c[2])}};
        }
        case TableKind::PartialPressures: {
            const auto& c = captions::kPartialColumns;
            return {{Text(captions::kPartialTitle)},
                    {Text(SizeLine(t.diameterRatio, t.particleCount))},
                    {Text(c[0]), Text(c[1]), Text(c[2]), Text(c[3]), Text(c[4])}};
        }
        case TableKind::None:
            break;
    }
    return {};
}

Line RowLine(const TableRow& r) {
    const auto& v = r.values;
    switch (r.kind) {
        case TableKind::PressureVolume:
            return {Number(v[0]), Number(v[1]), Text("")};
        case TableKind::PressureTemperature:
        case TableKind::VolumeTemperature:
        case TableKind::PressureCount:
        case TableKind::VolumeCount:
            return {Number(v[0]), Number(v[1])};
        case TableKind::Positions:
        case TableKind::Velocities:
            return {WholeNumber(v[0]), WholeNumber(v[1]), WholeNumber(v[2])};
        case TableKind::PartialPressures:
            return {Number(v[0]), Number(v[1]), Number(v[2]), Number(v[3]), Number(v[4])};
        case TableKind::None:
            break;
    }
    return {};
}

std::string LineText(const Line& line) {
    std::string text;
    for (std::size_t k = 0; k < line.size(); ++k) {
        if (k > 0) text += kTab;
        text += line[k].text;
    }
    return text + kEol;
}

std::string Trimmed(const std::string& text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') + 1 - first);
}

std::vector<Line> Lines(const DataTable& t) {
    std::vector<Line> lines = HeaderLines(t);
    for (const TableRow& r : t.rows) lines.push_back(RowLine(r));
    return lines;
}

}  // namespace

DataTable PtTable(float ratio, int count, float volume) {
    DataTable t;
    t.kind = TableKind::PressureTemperature;
    t.diameterRatio = ratio;
    t.particleCount = count;
    t.volume = volume;
    return t;
}

DataTable PvTable(float ratio, int count, float referenceTemp) {
    DataTable t;
    t.kind = TableKind::PressureVolume;
    t.diameterRatio = ratio;
    t.particleCount = count;
    t.referenceTemp = referenceTemp;
    return t;
}

DataTable VtTable(float ratio, int count, float heldPressure) {
    DataTable t;
    t.kind = TableKind::VolumeTemperature;
    t.diameterRatio = ratio;
    t.particleCount = count;
    t.heldPressure = heldPressure;
    return t;
}

DataTable PnTable(float ratio, float volume, float referenceTemp) {
    DataTable t;
    t.kind = TableKind::PressureCount;
    t.diameterRatio = ratio;
    t.volume = volume;
    t.referenceTemp = referenceTemp;
    return t;
}

DataTable VnTable(float ratio, float heldPressure, float referenceTemp) {
    DataTable t;
    t.kind = TableKind::VolumeCount;
    t.diameterRatio = ratio;
    t.heldPressure = heldPressure;
    t.referenceTemp = referenceTemp;
    return t;
}

DataTable ParticleTable(TableKind kind, bool onePosition) {
    DataTable t;
    t.kind = kind;
    t.onePosition = onePosition && kind == TableKind::Positions;
    return t;
}

TableRow PvRow(float pressure, float volume) {
    return {TableKind::PressureVolume, {pressure, volume, 0}};
}

TableRow PtRow(float pressure, float temperature) {
    return {TableKind::PressureTemperature, {pressure, temperature, 0}};
}

DataTable PartialPressureTable(float ratio, int count) {
    DataTable t;
    t.kind = TableKind::PartialPressures;
    t.diameterRatio = ratio;
    t.particleCount = count;
    return t;
}

TableRow PartialPressureRow(float first, float second, float total, int firstCount,
                            int secondCount) {
    return {
        TableKind::PartialPressures,
        {first, second, total, static_cast<float>(firstCount), static_cast<float>(secondCount)}};
}

TableRow VtRow(float volume, float temperature) {
    return {TableKind::VolumeTemperature, {volume, temperature, 0}};
}

TableRow PnRow(float pressure, int count) {
    return {TableKind::PressureCount, {pressure, static_cast<float>(count), 0}};
}

TableRow VnRow(float volume, int count) {
    return {TableKind::VolumeCount, {volume, static_cast<float>(count), 0}};
}

bool IsGasLawTable(TableKind kind) {
    return kind != TableKind::None && kind != TableKind::Positions && kind != TableKind::Velocities;
}

std::string TableText(const DataTable& t) {
    std::string text;
    for (const Line& line : Lines(t)) text += LineText(line);
    return text;
}

std::string RowText(const TableRow& row) { return LineText(RowLine(row)); }

TableGrid TableCells(const DataTable& t) {
    TableGrid rows;
    std::size_t width = 0;
    for (const Line& line : Lines(t)) {
        std::vector<TableCell> row;
        for (const Field& f : line) row.push_back({f.isNumber, f.number, Trimmed(f.text)});
        // Up to the last cell that holds something.
        std::size_t used = row.size();
        while (used > 0 && !row[used - 1].isNumber && row[used - 1].text.empty()) --used;
        width = std::max(width, used);
        rows.push_back(std::move(row));
    }
    for (auto& row : rows) row.resize(width);
    return rows;
}

std::string PtTableHeader(float ratio, int count, float volume) {
    return TableText(PtTable(ratio, count, volume));
}

std::string PvTableHeader(float ratio, int count, float referenceTemp) {
    return TableText(PvTable(ratio, count, referenceTemp));
}

std::string AllPositionsHeader() { return TableText(ParticleTable(TableKind::Positions, false)); }
std::string OnePositionHeader() { return TableText(ParticleTable(TableKind::Positions, true)); }
std::string VelocityHeader() { return TableText(ParticleTable(TableKind::Velocities, false)); }

std::string PtTableRow(float pressure, float temperature) {
    return RowText(PtRow(pressure, temperature));
}

std::string PvTableRow(float pressure, float volume) { return RowText(PvRow(pressure, volume)); }

std::string TableNumber(float value) {
    const double r = RoundHalfEven(value);
    // Whole digits wherever a 64-bit integer holds them; beyond that only absurd diameters go.
    if (std::isfinite(r) && std::fabs(r) < 9.0e18) return NumberText(static_cast<long long>(r));
    return NumberText(r);
}

float PvCorrectedPressure(float temperature, float pressure, float referenceTemp) {
    // At constant volume P is proportional to T, so P x Tref / T is the pressure the gas would
    // have at the reference temperature.
    return AtReferenceTemperature(pressure, temperature, referenceTemp);
}

float AtReferenceTemperature(float value, float temperature, float referenceTemp) {
    // Without both temperatures (an interval without motion ticks) there is nothing to scale
    // by: the measured value stands.
    if (temperature == 0 || referenceTemp == 0) return value;
    return static_cast<float>(
        RoundHalfEven(static_cast<double>(value) * referenceTemp / temperature));
}

}  // namespace orvanel
