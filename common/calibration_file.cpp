#include "common/calibration_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <cerrno>
#include <cmath>

#include "common/numbers.h"
#include "common/regular_file.h"
#include "common/runtime_folder.h"

namespace orvanel {
namespace {

constexpr std::size_t kMaxCalibrationBytes = 64 * 1024;
constexpr float kLargestEdge = 7;  // 7^3 = 343 is the largest cube within 400 shapes

bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }

// Up to `limit` bytes of a regular file, or nothing: a FIFO, a device or a folder is never
// read, and opening never waits for a writer.
std::optional<std::string> ReadRegularFile(const std::string& path, std::size_t limit) {
    const int fd = OpenRegularFile(path, O_RDONLY);
    if (fd < 0) return std::nullopt;
    std::optional<std::string> content{std::in_place};
    char buffer[4096];
    while (content && content->size() < limit) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) content.reset();
        if (n <= 0) break;
        content->append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return content;
}

}  // namespace

std::string CalibrationFilePath() {
    const QString folder = PrivateRuntimeFolder();
    if (folder.isEmpty()) return {};
    return QFile::encodeName(folder + QStringLiteral("/Optim_boles.txt")).toStdString();
}

std::string PresetCalibrationFolder() {
    const QByteArray injected = qgetenv("ORVANEL_PRESET_DIR");
    return injected.isEmpty() ? std::string(ORVANEL_PRESET_FOLDER) : injected.toStdString();
}

std::string PresetCalibrationFilePath() { return PresetCalibrationFolder() + "/Optim_boles.txt"; }

std::optional<std::string> FieldReader::next() {
    while (pos_ < data_.size() && (data_[pos_] == ' ' || data_[pos_] == '\t')) ++pos_;
    if (pos_ >= data_.size()) return std::nullopt;
    std::string field;
    if (data_[pos_] == '"') {
        const std::size_t close = data_.find('"', pos_ + 1);
        const std::size_t end = close == std::string_view::npos ? data_.size() : close;
        field = std::string(data_.substr(pos_ + 1, end - pos_ - 1));
        pos_ = close == std::string_view::npos ? data_.size() : close + 1;
        // Whatever follows the closing quote up to the delimiter belongs to no field.
        while (pos_ < data_.size() && data_[pos_] != ',' && !IsLineEnd(data_[pos_])) ++pos_;
    } else {
        const std::size_t start = pos_;
        while (pos_ < data_.size() && data_[pos_] != ',' && !IsLineEnd(data_[pos_])) ++pos_;
        field = std::string(data_.substr(start, pos_ - start));
        while (!field.empty() && (field.back() == ' ' || field.back() == '\t')) field.pop_back();
    }
    if (pos_ < data_.size()) {
        if (data_[pos_] == '\r' && pos_ + 1 < data_.size() && data_[pos_ + 1] == '\n') ++pos_;
        ++pos_;
    }
    return field;
}

ParticleBudget BudgetFromCalibrationText(std::optional<std::string_view> content) {
    ParticleBudget budget;
    budget.particlesPerEdge = 0;
    try {
        if (!content) throw RangeError("no file");
        FieldReader reader(*content);
        std::optional<std::string> field = reader.next();
        if (field) field = reader.next();
        if (!field) throw RangeError("read past the end of the file");
        const std::int16_t count = ToInt16(TextToNumber(*field));
        if (count < 0) throw RangeError("invalid power");
        budget.particlesPerEdge =
            static_cast<float>(RoundHalfEven(std::pow(static_cast<double>(count), 1.0 / 3.0)));
    } catch (const RangeError&) {
        // Silent fallback: the particles per edge stay as they were before the read.
    }
    if (budget.particlesPerEdge < 4) budget.particlesPerEdge = 4;
    if (budget.particlesPerEdge > kLargestEdge) budget.particlesPerEdge = kLargestEdge;
    const double edge = budget.particlesPerEdge;
    budget.calibratedCount = ToInt16(edge * edge * edge);
    return budget;
}

ParticleBudget ReadParticleBudget(const std::string& path) {
    if (path.empty()) return BudgetFromCalibrationText(std::nullopt);
    const std::optional<std::string> content = ReadRegularFile(path, kMaxCalibrationBytes + 1);
    if (!content || content->size() > kMaxCalibrationBytes) {
        return BudgetFromCalibrationText(std::nullopt);
    }
    return BudgetFromCalibrationText(*content);
}

ParticleBudget ReadParticleBudget(const std::string& ownPath, const std::string& presetPath) {
    struct stat info {};
    const bool own =
        !ownPath.empty() && ::stat(ownPath.c_str(), &info) == 0 && S_ISREG(info.st_mode);
    return ReadParticleBudget(own || presetPath.empty() ? ownPath : presetPath);
}

std::string CalibrationFileText(float tickLimit, std::int16_t count) {
    return NumberText(tickLimit) + "\r\n" + NumberText(static_cast<int>(count)) + "\r\n";
}

bool WriteCalibrationFile(const std::string& path, float tickLimit, std::int16_t count) {
    if (path.empty()) return false;
    // A FIFO at the path would otherwise hold the launcher until someone reads it.
    const int fd = OpenRegularFile(path, O_WRONLY | O_CREAT, 0666);
    if (fd < 0) return false;
    bool written = ::ftruncate(fd, 0) == 0;
    const std::string text = CalibrationFileText(tickLimit, count);
    std::size_t done = 0;
    while (written && done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0)
            written = false;
        else
            done += static_cast<std::size_t>(n);
    }
    return ::close(fd) == 0 && written;
}

bool DeleteCalibrationFile(const std::string& path) {
    if (path.empty()) return true;
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0) return true;
    if ((info.st_mode & S_IWUSR) == 0) return false;
    return ::unlink(path.c_str()) == 0;
}

}  // namespace orvanel
