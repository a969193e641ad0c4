#include "common/calibration_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QStandardPaths>
#include <cmath>

#include "common/numbers.h"

namespace orvanel {
namespace {

constexpr qint64 kMaxCalibrationBytes = 64 * 1024;
constexpr float kLargestEdge = 7;  // 7^3 = 343 is the largest cube within 400 shapes

bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }

}  // namespace

std::string CalibrationFilePath() {
    return (QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation) +
            QStringLiteral("/Optim_boles.txt"))
        .toStdString();
}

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
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly)) return BudgetFromCalibrationText(std::nullopt);
    const QByteArray bytes = file.read(kMaxCalibrationBytes + 1);
    if (bytes.size() > kMaxCalibrationBytes) return BudgetFromCalibrationText(std::nullopt);
    return BudgetFromCalibrationText(std::string_view(bytes.constData(), bytes.size()));
}

std::string CalibrationFileText(float tickLimit, std::int16_t count) {
    return NumberText(tickLimit) + "\r\n" + NumberText(static_cast<int>(count)) + "\r\n";
}

bool WriteCalibrationFile(const std::string& path, float tickLimit, std::int16_t count) {
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    const std::string text = CalibrationFileText(tickLimit, count);
    const bool written = file.write(text.data(), static_cast<qint64>(text.size())) ==
                         static_cast<qint64>(text.size());
    return file.flush() && written;
}

bool DeleteCalibrationFile(const std::string& path) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0) return true;
    if ((info.st_mode & S_IWUSR) == 0) return false;
    return ::unlink(path.c_str()) == 0;
}

}  // namespace orvanel
