// The lab's data table as data: its kind, the fields of its header and its rows of numbers.
// The text that the table box, the clipboard and the notes show, and the cells that the saved
// files hold, are both renderings of it: TAB between columns, CR LF after every line.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "common/table_cell.h"

namespace orvanel {

// The table being built: each kind enables its own spreadsheet export.
enum class TableKind {
    None,
    Positions,
    Velocities,
    PressureVolume,
    PressureTemperature,
    PartialPressures,
    // Charles's law: the volume that holds the pressure, against the temperature.
    VolumeTemperature,
    // Avogadro's law: the pressure at constant volume, or the volume that holds the pressure,
    // against the number of particles.
    PressureCount,
    VolumeCount,
};

// One row. Its kind says what its numbers are and how they are written; a row need not be of
// its table's kind, since a click on a particle adds its reading to whatever table is shown.
//   PressureVolume:      pressure (Pa), free volume (cm3)
//   PressureTemperature: pressure (Pa), temperature (K)
//   Positions:           centre x, y, z (twips)
//   Velocities:          shown vx, vy, vz (per tick x 100)
//   PartialPressures:    P1, P2 and P (Pa), N1 and N2 (particles of each gas)
//   VolumeTemperature:   free volume (cm3), temperature (K)
//   PressureCount:       pressure (Pa), particles
//   VolumeCount:         free volume (cm3), particles
struct TableRow {
    TableKind kind = TableKind::None;
    std::array<float, 5> values{};
    bool operator==(const TableRow&) const = default;
};

struct DataTable {
    // None is the empty text: no table, or one cleared.
    TableKind kind = TableKind::None;
    // Header of a pressure table.
    float diameterRatio = 0;
    int particleCount = 0;
    float volume = 0;         // P-T: the free volume held constant (cm3)
    float referenceTemp = 0;  // P-V, P-N, V-N: the first reading's temperature (K)
    float heldPressure = 0;   // V-T, V-N: the pressure held (Pa)
    // The one-particle position table's header carries one TAB more.
    bool onePosition = false;
    std::vector<TableRow> rows;
    bool operator==(const DataTable&) const = default;
};

// No header and no row: the empty text.
inline bool IsEmpty(const DataTable& table) {
    return table.kind == TableKind::None && table.rows.empty();
}

DataTable PtTable(float diameterRatio, int particleCount, float volume);
DataTable PvTable(float diameterRatio, int particleCount, float referenceTemp);
// A particle table with its header and no rows yet.
DataTable ParticleTable(TableKind kind, bool onePosition);

// The tables of the other gas laws, whose headers wait for their first reading: the
// temperature it gives (P-N, V-N) and the pressure held then (V-T, V-N). `volume` (P-N) is the
// free volume held constant.
DataTable VtTable(float diameterRatio, int particleCount, float heldPressure);
DataTable PnTable(float diameterRatio, float volume, float referenceTemp);
DataTable VnTable(float diameterRatio, float heldPressure, float referenceTemp);

TableRow PvRow(float pressure, float volume);
TableRow PtRow(float pressure, float temperature);
// The partial pressures table of a box of two gases: its header, and a row per reading.
DataTable PartialPressureTable(float diameterRatio, int particleCount);
TableRow PartialPressureRow(float first, float second, float total, int firstCount,
                            int secondCount);
TableRow VtRow(float volume, float temperature);
TableRow PnRow(float pressure, int particleCount);
TableRow VnRow(float volume, int particleCount);
// Whether a table of `kind` is built from measurements of the gas (not a particle table).
bool IsGasLawTable(TableKind kind);

// The table as text, header lines first.
std::string TableText(const DataTable& table);
std::string RowText(const TableRow& row);
// The cells the saved files hold, those a paste of TableText gives but for the box's layout:
// fields written as numbers are number cells (the value as written), the rest text without
// the blanks around it (they only line up the box's columns); no column that is empty in every
// row (the P-V rows' empty third field, the one-particle position header's last TAB), so P-V
// and P-T files have the same two columns; rows padded with empty cells to one width.
TableGrid TableCells(const DataTable& table);

// The header renderings. Five lines ending with the origin row "0" TAB "0".
std::string PtTableHeader(float diameterRatio, int particleCount, float volume);
// Four lines; the temperature is the table's reference.
std::string PvTableHeader(float diameterRatio, int particleCount, float referenceTemp);
std::string AllPositionsHeader();
std::string OnePositionHeader();
std::string VelocityHeader();
// The row renderings.
std::string PtTableRow(float pressure, float temperature);
// Pressure, volume and an empty third field.
std::string PvTableRow(float pressure, float volume);

// A value rounded half to even, written in whole digits with a leading blank or minus sign.
std::string TableNumber(float value);

// A pressure measured while the temperature drifted, brought back to the reference temperature:
// pressure x referenceTemp / temperature, rounded halves to even.
float PvCorrectedPressure(float temperature, float pressure, float referenceTemp);
// The same for any quantity proportional to T at the table's constant conditions (the pressure
// of a P-N table, the volume of a V-N table).
float AtReferenceTemperature(float value, float temperature, float referenceTemp);

}  // namespace orvanel
