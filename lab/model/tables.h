// Texts of the pressure tables: TAB between columns, CR LF after every line.
#pragma once

#include <string>

namespace orvanel {

// The table being built: each kind enables its own spreadsheet export.
enum class TableKind { None, Positions, Velocities, PressureVolume, PressureTemperature };

// Five lines ending with the origin row "0" TAB "0".
std::string PtTableHeader(float diameterRatio, int particleCount, const std::string& volumeText);
// Four lines; the temperature is the table's reference.
std::string PvTableHeader(float diameterRatio, int particleCount, float referenceTemp);
std::string PtTableRow(float pressure, float temperature);
// Pressure, volume and an empty third field.
std::string PvTableRow(float pressure, const std::string& volumeText);
// A pressure measured while the temperature drifted, brought back to the reference temperature:
// pressure x referenceTemp / temperature, rounded halves to even.
float PvCorrectedPressure(float temperature, float pressure, float referenceTemp);

}  // namespace orvanel
