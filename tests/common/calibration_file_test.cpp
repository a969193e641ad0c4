#include "common/calibration_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <chrono>
#include <functional>
#include <future>

#include "common/runtime_folder.h"
#include "tests/support/scoped_environment.h"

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

// The user's own file wins whenever a regular file is there, whatever it holds; only without
// one does the machine's preset count, and without both the lab has 64.
TEST_F(CalibrationFileOnDisk, TheUsersOwnFileWinsOverTheMachinesPreset) {
    const std::string preset = path("preset.txt");
    ASSERT_TRUE(WriteCalibrationFile(preset, 0.07f, 150));
    ASSERT_TRUE(WriteCalibrationFile(path("own-400.txt"), 0.07f, 400));
    QFile garbled(QString::fromStdString(path("own-abc.txt")));
    ASSERT_TRUE(garbled.open(QIODevice::WriteOnly) && garbled.write(" .07\r\nabc\r\n") > 0);
    garbled.close();
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("own-folder")));
    ASSERT_EQ(::mkfifo(path("own-fifo").c_str(), 0600), 0);
    struct Case {
        const char* own;
        const char* preset;
        int calibratedCount;
    } cases[] = {
        {"own-400.txt", "preset.txt", 343},  // the user's own measurement
        {"own-abc.txt", "preset.txt", 64},   // the user's own file, unreadable as a count
        {"missing.txt", "preset.txt", 125},  // no file of the user's: the machine's
        {"own-folder", "preset.txt", 125},   // a folder there is no file
        {"own-fifo", "preset.txt", 125},     // nor is a FIFO, and it is never opened
        {"missing.txt", "missing-too", 64},  // neither
        {"own-400.txt", nullptr, 343},       // no preset path at all
        {nullptr, "preset.txt", 125},        // no private runtime folder for the user
    };
    for (const Case& c : cases) {
        const std::string own = c.own ? path(c.own) : std::string();
        const std::string machine = c.preset ? path(c.preset) : std::string();
        EXPECT_EQ(ReadParticleBudget(own, machine).calibratedCount, c.calibratedCount)
            << (c.own ? c.own : "(none)") << " / " << (c.preset ? c.preset : "(none)");
    }
}

TEST(PresetCalibrationFilePath, IsInEtcUnlessAnotherFolderIsGiven) {
    testing::ScopedEnvironment env;
    env.set("ORVANEL_PRESET_DIR", QByteArray());
    EXPECT_EQ(PresetCalibrationFilePath(), "/etc/orvanel/Optim_boles.txt");
    env.set("ORVANEL_PRESET_DIR", "/srv/lab");
    EXPECT_EQ(PresetCalibrationFolder(), "/srv/lab");
    EXPECT_EQ(PresetCalibrationFilePath(), "/srv/lab/Optim_boles.txt");
}

// A FIFO (or a symlink to one) would hold a blocking open until somebody writes: the lab would
// hang before its window, and every later start with it.
TEST_F(CalibrationFileOnDisk, AFifoIsNeverWaitedFor) {
    const std::string fifo = path("fifo");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    ASSERT_EQ(::symlink(fifo.c_str(), path("link").c_str()), 0);
    for (const std::string& at : {fifo, path("link")}) {
        auto read = std::async(std::launch::async, [at] { return ReadParticleBudget(at); });
        if (read.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
            // Release the blocked reader so the test can end, then report the hang.
            const int writer = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
            if (writer >= 0) ::close(writer);
            read.wait();
            ADD_FAILURE() << "reading " << at << " waited for a writer";
            continue;
        }
        EXPECT_EQ(read.get().calibratedCount, 64) << at;
        auto write =
            std::async(std::launch::async, [at] { return WriteCalibrationFile(at, 0.07f, 400); });
        if (write.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
            const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
            write.wait();
            if (reader >= 0) ::close(reader);
            ADD_FAILURE() << "writing " << at << " waited for a reader";
            continue;
        }
        EXPECT_FALSE(write.get()) << at;
    }
    ASSERT_EQ(::symlink(dir.path().toLocal8Bit().constData(), path("dirlink").c_str()), 0);
    EXPECT_EQ(ReadParticleBudget(path("dirlink")).calibratedCount, 64);
    EXPECT_EQ(ReadParticleBudget("/dev/zero").calibratedCount, 64);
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

// Without XDG_RUNTIME_DIR, Qt refuses its own fallback folder when it is a symlink (or another
// user's): a folder of our own in the user's cache folder takes its place, or no file at all.
class RefusedRuntimeFolder : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(root.isValid());
        ASSERT_TRUE(QDir(root.path()).mkpath(QStringLiteral("tmp")));
        ASSERT_TRUE(QDir(root.path()).mkpath(QStringLiteral("elsewhere")));
        const passwd* user = ::getpwuid(::geteuid());
        ASSERT_NE(user, nullptr);
        ASSERT_TRUE(QFile::link(root.filePath(QStringLiteral("elsewhere")),
                                root.filePath(QStringLiteral("tmp/runtime-")) + user->pw_name));
        env.set("XDG_RUNTIME_DIR", QByteArray());
        env.set("TMPDIR", QFile::encodeName(root.filePath(QStringLiteral("tmp"))));
        env.set("XDG_CACHE_HOME", QFile::encodeName(cache()));
        ASSERT_TRUE(QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation).isEmpty());
    }
    QString cache() const { return root.filePath(QStringLiteral("cache")); }
    QString ours() const { return cache() + QStringLiteral("/orvanel-runtime"); }

    QTemporaryDir root;
    testing::ScopedEnvironment env;
};

TEST_F(RefusedRuntimeFolder, APrivateFolderInTheCacheTakesItsPlace) {
    const std::string file = CalibrationFilePath();
    EXPECT_EQ(file, (ours() + QStringLiteral("/Optim_boles.txt")).toStdString());
    EXPECT_EQ(QFile::permissions(ours()) & 0x0077, 0) << "made for the user alone";
    EXPECT_TRUE(IsPrivateFolder(ours()));
    ASSERT_TRUE(WriteCalibrationFile(file, 0.07f, 400));
    EXPECT_EQ(ReadParticleBudget(CalibrationFilePath()).calibratedCount, 343);
    EXPECT_TRUE(DeleteCalibrationFile(CalibrationFilePath()));
    EXPECT_FALSE(QFile::exists(QString::fromStdString(file)));
}

TEST_F(RefusedRuntimeFolder, NoPrivateFolderMeansNoFile) {
    ASSERT_TRUE(QDir(cache()).mkpath(QStringLiteral("loose")));
    ASSERT_TRUE(QFile::setPermissions(cache() + QStringLiteral("/loose"),
                                      QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                          QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup));
    const struct {
        const char* what;
        std::function<bool()> plant;
    } cases[] = {
        {"a folder others may enter", [&] { return QFile::rename(cache() + "/loose", ours()); }},
        {"a symlink to a private folder",
         [&] { return QFile::link(root.filePath(QStringLiteral("elsewhere")), ours()); }},
        {"a plain file",
         [&] {
             QFile f(ours());
             return f.open(QIODevice::WriteOnly);
         }},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(c.plant()) << c.what;
        EXPECT_EQ(CalibrationFilePath(), "") << c.what;
        EXPECT_FALSE(WriteCalibrationFile(CalibrationFilePath(), 0.07f, 400)) << c.what;
        EXPECT_EQ(ReadParticleBudget(CalibrationFilePath()).calibratedCount, 64) << c.what;
        EXPECT_TRUE(DeleteCalibrationFile(CalibrationFilePath())) << c.what;
        EXPECT_FALSE(QFile::exists(QStringLiteral("/Optim_boles.txt"))) << c.what;
        QFile::remove(ours());
        QDir(ours()).removeRecursively();
    }
}

}  // namespace
}  // namespace orvanel
