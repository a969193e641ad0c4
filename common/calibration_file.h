// The calibration file: written by the launcher's calibration, read once by each lab at
// start-up (its default particle count), deleted when the launcher is left.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace orvanel {

// "Optim_boles.txt" in the user's private runtime folder (PrivateRuntimeFolder); empty when
// there is none, and then the writer and the deleter do nothing and the reader falls back. The
// one path given to the writer, the reader and the deleter.
std::string CalibrationFilePath();

// The machine's preset, written once by the technician (orvanel --calibrate-system, as root):
// "Optim_boles.txt" in $ORVANEL_PRESET_DIR when that is set, else in /etc/orvanel. The lab
// takes it when the user has no calibration file of their own.
std::string PresetCalibrationFolder();
std::string PresetCalibrationFilePath();

// Reads comma- or line-separated fields the way the file was written: blanks and tabs before
// a field are skipped, a field in double quotes runs to the closing quote, any other field ends
// at a comma or a line end and loses its trailing blanks.
class FieldReader {
  public:
    explicit FieldReader(std::string_view data) : data_(data) {}
    // The next field, or nothing when the data is exhausted (a read past the end).
    std::optional<std::string> next();

  private:
    std::string_view data_;
    std::size_t pos_ = 0;
};

struct ParticleBudget {
    float particlesPerEdge = 4;
    std::int16_t calibratedCount = 64;
};

// The lab's default count from the file's content (nothing: no file or unreadable):
// the cube of the rounded cube root of the second field's number, 64 when that fails or
// gives fewer than 4 per edge, and never more than the 343 that fit in 400 particles.
ParticleBudget BudgetFromCalibrationText(std::optional<std::string_view> content);
// The same from the file itself. Only a regular file is read, and opening never waits: a FIFO,
// a device, a folder (or a symlink to one) and a file too large to be one written by the
// calibration count as unreadable.
ParticleBudget ReadParticleBudget(const std::string& path);
// The lab's budget: from the user's own file whenever a regular file is there (even one that
// reads as 64), else from the machine's preset.
ParticleBudget ReadParticleBudget(const std::string& ownPath, const std::string& presetPath);

// " .07" CR LF, then the count's number text, CR LF.
std::string CalibrationFileText(float tickLimit, std::int16_t count);
// Creates or overwrites the file; false when it could not be written or is no regular file.
bool WriteCalibrationFile(const std::string& path, float tickLimit, std::int16_t count);
// Deletes the file unless it is read-only for its owner (not forced). True when it is gone.
bool DeleteCalibrationFile(const std::string& path);

}  // namespace orvanel
