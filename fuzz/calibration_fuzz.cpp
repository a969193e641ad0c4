// Any calibration file gives one of the four budgets, whether read from its text or from the
// file on disk, and number text read back gives the number it was written from. Runs in the
// locale of the environment, as the programs do.
#include <fcntl.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "common/calibration_file.h"
#include "common/numbers.h"
#include "fuzz/fuzz_locale.h"

namespace {

std::string gFile;

void Check(bool ok, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "broken: %s\n", what);
    std::abort();
}

void CheckBudget(const orvanel::ParticleBudget& b) {
    const int n = b.calibratedCount;
    Check(n == 64 || n == 125 || n == 216 || n == 343, "budget outside 64/125/216/343");
    Check(b.particlesPerEdge * b.particlesPerEdge * b.particlesPerEdge == n, "edge and count");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    orvanel::fuzzing::UseLocaleOfEnvironment();
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/calibration_fuzz.XXXXXX";
    const int fd = ::mkstemp(pattern.data());
    Check(fd >= 0, "no temporary file");
    ::close(fd);
    gFile = pattern;
    std::atexit([] { ::unlink(gFile.c_str()); });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const orvanel::ParticleBudget fromText = orvanel::BudgetFromCalibrationText(text);
    CheckBudget(fromText);

    FILE* f = std::fopen(gFile.c_str(), "wb");
    Check(f != nullptr, "temporary file not writable");
    Check(std::fwrite(data, 1, size, f) == size && std::fclose(f) == 0, "temporary file");
    const orvanel::ParticleBudget fromFile = orvanel::ReadParticleBudget(gFile);
    CheckBudget(fromFile);
    Check(fromFile.calibratedCount == fromText.calibratedCount, "file and text disagree");

    double value = 0;
    try {
        value = orvanel::TextToNumber(text);
    } catch (const orvanel::RangeError&) {
        return 0;
    }
    Check(!std::isnan(value), "a number text read as NaN");
    const float single = static_cast<float>(value);
    if (!std::isfinite(single)) return 0;
    const std::string written = orvanel::NumberText(value);
    Check(written.find(',') == std::string::npos, "a comma in number text");
    const double back = orvanel::TextToNumber(written);
    // Seven significant digits: within half a unit of the seventh.
    Check(std::fabs(back - single) <= 5.1e-7 * std::fabs(single), "number text read back");
    return 0;
}
