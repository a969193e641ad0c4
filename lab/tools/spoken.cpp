#include "lab/tools/spoken.h"

#include "common/numbers.h"
#include "lab/captions.h"
#include "lab/model/particles.h"
#include "lab/tools/particle_tools.h"

namespace orvanel {

std::string SpokenNumber(const std::string& numberText) {
    std::string s;
    for (const char c : numberText) {
        if (c == ' ') continue;
        if (c == '.') {
            // Catalan speaks "0,5", not ",5".
            if (s.empty() || s == "-") s += '0';
            s += ',';
        } else {
            s += c;
        }
    }
    return s;
}

std::string SpokenVolume(float cm3) { return SpokenNumber(NumberText(cm3)) + captions::kCm3; }

std::string SpokenTemperature(float kelvin) {
    return SpokenNumber(NumberText(RoundHalfEven(kelvin))) + captions::kKelvin;
}

std::string MeasurementSpeech(float pressure, float temperature) {
    return captions::kSpokenMeasurement + SpokenNumber(NumberText(pressure)) + captions::kPascal +
           captions::kSpokenTemperature + SpokenTemperature(temperature);
}

std::string RowSpeech(const TableRow& row) {
    const auto number = [&row](std::size_t k) {
        return SpokenNumber(NumberText(static_cast<double>(row.values[k])));
    };
    const std::string sep = captions::kSpokenSeparator;
    switch (row.kind) {
        case TableKind::PressureVolume:
            return captions::kSpokenPressureField + number(0) + captions::kPascal + sep +
                   captions::kSpokenVolumeField + number(1) + captions::kCm3;
        case TableKind::PressureTemperature:
            return captions::kSpokenPressureField + number(0) + captions::kPascal + sep +
                   captions::kSpokenTemperatureField + number(1) + captions::kKelvin;
        case TableKind::Positions:
        case TableKind::Velocities: {
            std::string s;
            for (std::size_t k = 0; k < 3; ++k) {
                if (k > 0) s += sep;
                s += row.kind == TableKind::Positions ? captions::kSpokenPositionFields[k]
                                                      : captions::kSpokenVelocityFields[k];
                s += number(k);
            }
            return s;
        }
        case TableKind::VolumeTemperature:
            return captions::kSpokenVolumeField + number(0) + captions::kCm3 + sep +
                   captions::kSpokenTemperatureField + number(1) + captions::kKelvin;
        case TableKind::PressureCount:
            return captions::kSpokenPressureField + number(0) + captions::kPascal + sep +
                   captions::kSpokenCountField + number(1);
        case TableKind::VolumeCount:
            return captions::kSpokenVolumeField + number(0) + captions::kCm3 + sep +
                   captions::kSpokenCountField + number(1);
        case TableKind::PartialPressures: {
            const auto& f = captions::kSpokenPartialFields;
            return f[0] + number(0) + captions::kPascal + sep + f[1] + number(1) +
                   captions::kPascal + sep + f[2] + number(2) + captions::kPascal + sep + f[3] +
                   number(3) + sep + f[4] + number(4);
        }
        case TableKind::None:
            break;
    }
    return {};
}

std::string NumberedRowSpeech(const TableRow& row, std::size_t number) {
    return captions::kSpokenRow + std::to_string(number) + ": " + RowSpeech(row);
}

std::string ColumnsSpeech(TableKind kind) {
    switch (kind) {
        case TableKind::PressureVolume:
            return captions::kColumnsPv;
        case TableKind::PressureTemperature:
            return captions::kColumnsPt;
        case TableKind::Positions:
            return captions::kColumnsPositions;
        case TableKind::Velocities:
            return captions::kColumnsVelocities;
        case TableKind::PartialPressures:
            return captions::kColumnsPartial;
        case TableKind::VolumeTemperature:
            return captions::kColumnsVt;
        case TableKind::PressureCount:
            return captions::kColumnsPn;
        case TableKind::VolumeCount:
            return captions::kColumnsVn;
        case TableKind::None:
            break;
    }
    return {};
}

Scene SceneOf(const GasModel& model, float measuredTemperature, float requestedTemperature,
              bool frozen) {
    Scene scene;
    scene.particles = model.particleCount;
    scene.freeVolume = FreeVolume(model);
    scene.measuredTemperature = measuredTemperature;
    scene.requestedTemperature = requestedTemperature;
    scene.frozen = frozen;
    for (int i = 0; i < model.particleCount; ++i) {
        if (!model.marked[static_cast<std::size_t>(i)]) continue;
        if (scene.markedCount++ == 0) scene.firstMarked = PositionReading(model, i).row;
    }
    return scene;
}

std::string SceneDescription(const Scene& scene) {
    namespace c = captions;
    std::string s = c::kSceneParticles + std::to_string(scene.particles) + c::kSceneParticlesAfter +
                    SpokenVolume(scene.freeVolume);
    if (scene.measuredTemperature > 0) {
        s += c::kSceneTemperature + SpokenTemperature(scene.measuredTemperature);
    } else {
        s += c::kSceneNoTemperature;
    }
    s += c::kSceneRequested + SpokenTemperature(scene.requestedTemperature);
    if (scene.markedCount == 1) {
        s += c::kSceneMarked + RowSpeech(scene.firstMarked);
    } else if (scene.markedCount > 1) {
        s += ". " + std::to_string(scene.markedCount) + c::kSceneMarkedMore +
             RowSpeech(scene.firstMarked);
    } else {
        s += c::kSceneNoneMarked;
    }
    s += scene.frozen ? c::kSceneFrozen : c::kSceneMoving;
    return s;
}

}  // namespace orvanel
