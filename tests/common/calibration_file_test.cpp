#include "common/calibration_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace orvanel {
namespace {

TEST(FieldReader, SplitsAtCommasAndLineEnds) {
    FieldReader r(" .07\r\n 150\r\n");
    EXPECT_EQ(r.next(), ".07");
    EXPECT_EQ(r.next(), "150");
    EXPECT_EQ(r.next(), std::nullopt);

    FieldReader q("\"x, y\" junk,5  \nlast");
    EXPECT_EQ(q.next(), "x, y");
    EXPECT_EQ(q.next(), "5");
    EXPECT_EQ(q.next(), "last");
    EXPECT_EQ(q.next(), std::nullopt);

    FieldReader empty("");
    EXPECT_EQ(empty.next(), std::nullopt);
}

struct BudgetCase {
    const char* content;  // nullptr: no file
    int calibratedCount;
};

TEST(ParticleBudget, FromFileContent) {
    const BudgetCase cases[] = {
        {nullptr, 64},
        {"", 64},
        {" .07\r\n", 64},  // one field only: a read past the end
        {" 150\r\n", 64},  // a count alone on line 1 is the discarded field
        {" .07\r\n 50\r\n", 64},
        {" .07\r\n 91\r\n", 64},
        {" .07\r\n 92\r\n", 125},   // cube root rounded, not truncated
        {" .07\r\n 125\r\n", 125},  // 125^(1/3) computes just below 5
        {" .07\r\n 150\r\n", 125},
        {" .07\r\n 166\r\n", 125},
        {" .07\r\n 167\r\n", 216},
        {" .07\r\n 274\r\n", 216},
        {" .07\r\n 275\r\n", 343},
        {" .07\r\n 400\r\n", 343},
        {" .07\r\n 421\r\n", 343},
        {" .07\r\n 422\r\n", 343},  // would need 512 shapes: the largest budget that fits
        {" .07\r\n 30000\r\n", 343},
        {" .07\r\n abc\r\n", 64},
        {" .07\r\n -150\r\n", 64},   // negative base
        {" .07\r\n 40000\r\n", 64},  // beyond 16 bits
        {" .07\r\n 1.5e2\r\n", 125},
        {" .07\r\n 1e999\r\n", 64},
        {" .07\r\n 0\r\n", 64},
        {"x,150\r\n", 125},  // a comma makes line 1 two fields
        {"\x01\xff\xfe,\x80\x00", 64},
    };
    for (const auto& c : cases) {
        const auto content = c.content ? std::optional<std::string_view>(c.content) : std::nullopt;
        const ParticleBudget b = BudgetFromCalibrationText(content);
        EXPECT_EQ(b.calibratedCount, c.calibratedCount) << (c.content ? c.content : "(none)");
        EXPECT_FLOAT_EQ(b.particlesPerEdge * b.particlesPerEdge * b.particlesPerEdge,
                        c.calibratedCount);
    }
}

class CalibrationFileOnDisk : public ::testing::Test {
  protected:
    std::string path(const char* name) const { return dir.filePath(name).toStdString(); }
    QTemporaryDir dir;
};

TEST_F(CalibrationFileOnDisk, WrittenBytesAndReadBack) {
    const std::string file = path("Optim_boles.txt");
    ASSERT_TRUE(WriteCalibrationFile(file, 0.07f, 150));
    QFile f(QString::fromStdString(file));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray(" .07\r\n 150\r\n"));
    EXPECT_EQ(ReadParticleBudget(file).calibratedCount, 125);
    ASSERT_TRUE(WriteCalibrationFile(file, 0.07f, 400));
    EXPECT_EQ(ReadParticleBudget(file).calibratedCount, 343);
}

TEST_F(CalibrationFileOnDisk, UnreadableFilesFallBack) {
    EXPECT_EQ(ReadParticleBudget(path("missing.txt")).calibratedCount, 64);
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("folder")));
    EXPECT_EQ(ReadParticleBudget(path("folder")).calibratedCount, 64);
    QFile huge(QString::fromStdString(path("huge.txt")));
    ASSERT_TRUE(huge.open(QIODevice::WriteOnly));
    huge.write(" .07\r\n 400\r\n");
    huge.write(QByteArray(1 << 20, ' '));
    huge.close();
    EXPECT_EQ(ReadParticleBudget(path("huge.txt")).calibratedCount, 64);
}

TEST_F(CalibrationFileOnDisk, DeleteKeepsReadOnlyFiles) {
    EXPECT_TRUE(DeleteCalibrationFile(path("missing.txt")));
    const std::string file = path("Optim_boles.txt");
    ASSERT_TRUE(WriteCalibrationFile(file, 0.07f, 50));
    ::chmod(file.c_str(), 0444);
    EXPECT_FALSE(DeleteCalibrationFile(file));
    EXPECT_TRUE(QFile::exists(QString::fromStdString(file)));
    ::chmod(file.c_str(), 0644);
    EXPECT_TRUE(DeleteCalibrationFile(file));
    EXPECT_FALSE(QFile::exists(QString::fromStdString(file)));
}

TEST(CalibrationFilePath, LivesInThePrivateRuntimeFolder) {
    const std::string p = CalibrationFilePath();
    EXPECT_EQ(p, qEnvironmentVariable("XDG_RUNTIME_DIR").toStdString() + "/Optim_boles.txt");
}

}  // namespace
}  // namespace orvanel
