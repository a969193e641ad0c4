// The lab's values as a screen reader speaks them: Catalan numbers (decimal comma, a zero
// before it), units, table rows with their column names, and the description of the scene.
#pragma once

#include <string>

#include "lab/model/gas_model.h"
#include "lab/model/tables.h"

namespace orvanel {

// A number text of the lab (" .5", "-12.25", " 3171") as spoken: "0,5", "-12,25", "3171".
std::string SpokenNumber(const std::string& numberText);
// "3171 cm³": the free volume, as the volume box shows it.
std::string SpokenVolume(float cm3);
// "39 K": rounded to whole kelvin.
std::string SpokenTemperature(float kelvin);
// "Nova mesura: pressió 12258,5 Pa, temperatura 39 K".
std::string MeasurementSpeech(float pressure, float temperature);
// The row's numbers with their column names: "P 12258 Pa, V 3171 cm³", "x 512, y 804, z 612".
std::string RowSpeech(const TableRow& row);
// "Fila 3: " and the row, counted from 1.
std::string NumberedRowSpeech(const TableRow& row, std::size_t number);
// The column names of the table's rows, "P (Pa), V (cm³)"; empty without a table.
std::string ColumnsSpeech(TableKind kind);

// What the scene description tells.
struct Scene {
    int particles = 0;
    float freeVolume = 0;           // cm3
    float measuredTemperature = 0;  // K; 0 before the first measurement
    float requestedTemperature = 0;
    int markedCount = 0;
    TableRow firstMarked;  // the centre of the lowest-numbered marked particle
    bool frozen = false;
};
Scene SceneOf(const GasModel& model, float measuredTemperature, float requestedTemperature,
              bool frozen);
std::string SceneDescription(const Scene& scene);

}  // namespace orvanel
