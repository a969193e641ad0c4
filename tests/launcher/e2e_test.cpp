// The two programs together, as a user meets them: the launcher program calibrates and writes
// the calibration file in a copy of the delivered folder; the menu window starts the real lab
// program, which reads the file, and leaving the launcher deletes the file while the lab runs on.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <cmath>

#include "platform/single_instance.h"
#include "tests/launcher/models_fixture.h"
#include "tests/support/catalan_locale.h"
#include "tests/support/scoped_environment.h"
#include "tests/support/wait.h"

namespace orvanel::testing {
namespace {

constexpr int kCalibrationWaitMs = 150000;
constexpr int kLabReadWaitMs = 60000;

bool Running(qint64 pid) {
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly)) return false;
    const QByteArray line = stat.readAll();
    const int close = line.lastIndexOf(')');
    return close > 0 && close + 2 < line.size() && line[close + 2] != 'Z';
}

// Ends a process this test started, by its id, however the test ends.
struct ProcessGuard {
    qint64 pid = 0;
    ~ProcessGuard() {
        if (pid <= 0) return;
        ::kill(static_cast<pid_t>(pid), SIGTERM);
        QElapsedTimer t;
        t.start();
        while (Running(pid) && t.elapsed() < 5000) QThread::msleep(50);
        if (Running(pid)) ::kill(static_cast<pid_t>(pid), SIGKILL);
    }
};

bool CopyFile(const QString& from, const QString& to) {
    QFile::remove(to);
    return QFile::copy(from, to) && QFile::setPermissions(to, QFile::permissions(from));
}

// Run under the users' own locale, whose decimal comma must reach neither the file nor its
// reading.
TEST(LauncherProgram, CalibratesAndWritesTheFileInItsRuntimeFolder) {
    const CatalanLocale catalan;
    if (!catalan.active()) GTEST_SKIP() << "the ca_ES.UTF-8 locale is not installed";
    const QString build = QDir::currentPath();
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    QDir dir(root.path());
    ASSERT_TRUE(dir.mkpath(QStringLiteral("Arxius_models")) && dir.mkpath(QStringLiteral("run")) &&
                dir.mkpath(QStringLiteral("tmp")));
    QFile::setPermissions(dir.filePath(QStringLiteral("run")),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    ASSERT_TRUE(
        CopyFile(build + QStringLiteral("/Tarnolt"), dir.filePath(QStringLiteral("Tarnolt"))));
    const QDir data(build + QStringLiteral("/Arxius_models"));
    for (const QString& name : data.entryList(QDir::Files)) {
        ASSERT_TRUE(
            CopyFile(data.filePath(name), dir.filePath(QStringLiteral("Arxius_models/") + name)));
    }

    QProcess launcher;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), dir.filePath(QStringLiteral("run")));
    env.insert(QStringLiteral("TMPDIR"), dir.filePath(QStringLiteral("tmp")));
    launcher.setProcessEnvironment(env);
    launcher.setWorkingDirectory(root.path());
    launcher.setProcessChannelMode(QProcess::ForwardedChannels);
    launcher.start(dir.filePath(QStringLiteral("Tarnolt")), {});
    ASSERT_TRUE(launcher.waitForStarted(10000));
    ProcessGuard guard{launcher.processId()};

    const QString file = dir.filePath(QStringLiteral("run/Optim_boles.txt"));
    const QRegularExpression format(QStringLiteral("^ \\.07\\r\\n (\\d+)\\r\\n$"));
    QRegularExpressionMatch match;
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < kCalibrationWaitMs && launcher.state() == QProcess::Running) {
        QFile f(file);
        if (f.open(QIODevice::ReadOnly)) {
            match = format.match(QString::fromLatin1(f.readAll()));
            if (match.hasMatch()) break;
        }
        launcher.waitForFinished(200);
    }
    ASSERT_TRUE(match.hasMatch()) << "no calibration file written";
    EXPECT_EQ(launcher.state(), QProcess::Running) << "the menu window keeps the launcher running";
    const int count = match.captured(1).toInt();
    EXPECT_GE(count, 50);
    EXPECT_LE(count, 400);
    EXPECT_EQ(count % 10, 0);
    const int edge = std::max(4, static_cast<int>(std::lround(std::cbrt(count))));
    EXPECT_EQ(ReadParticleBudget(file.toStdString()).calibratedCount, edge * edge * edge);
    launcher.kill();
    launcher.waitForFinished(5000);
    guard.pid = 0;
}

// The technician's measurement for the whole machine: the same calibration, its result written
// as the preset in a folder made for every user to read, even under a umask that hides
// everything; the technician's own calibration file is never touched, and no menu opens.
TEST(LauncherProgram, CalibrateSystemWritesThePresetForEveryUser) {
    const QString build = QDir::currentPath();
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    QDir dir(root.path());
    ASSERT_TRUE(dir.mkpath(QStringLiteral("run")) && dir.mkpath(QStringLiteral("tmp")));
    QFile::setPermissions(dir.filePath(QStringLiteral("run")),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QString folder = dir.filePath(QStringLiteral("etc/orvanel"));

    QProcess launcher;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), dir.filePath(QStringLiteral("run")));
    env.insert(QStringLiteral("TMPDIR"), dir.filePath(QStringLiteral("tmp")));
    env.insert(QStringLiteral("ORVANEL_PRESET_DIR"), folder);
    launcher.setProcessEnvironment(env);
    launcher.start(
        QStringLiteral("/bin/sh"),
        {QStringLiteral("-c"), QStringLiteral("umask 077; exec \"$0\" --calibrate-system"),
         build + QStringLiteral("/Tarnolt")});
    ASSERT_TRUE(launcher.waitForStarted(10000));
    ProcessGuard guard{launcher.processId()};
    ASSERT_TRUE(launcher.waitForFinished(kCalibrationWaitMs)) << "the calibration did not end";
    guard.pid = 0;
    const QString said = QString::fromUtf8(launcher.readAllStandardOutput());
    EXPECT_EQ(launcher.exitCode(), 0) << launcher.readAllStandardError().toStdString();

    const QString preset = folder + QStringLiteral("/Optim_boles.txt");
    QFile f(preset);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QRegularExpressionMatch match =
        QRegularExpression(QStringLiteral("^ \\.07\\r\\n (\\d+)\\r\\n$"))
            .match(QString::fromLatin1(f.readAll()));
    ASSERT_TRUE(match.hasMatch());
    EXPECT_TRUE(said.contains(match.captured(1) + QStringLiteral(" partícules")))
        << said.toStdString();
    const auto everyone = QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther;
    EXPECT_EQ(QFile::permissions(preset) & (everyone | QFile::WriteGroup | QFile::WriteOther),
              everyone);
    for (const QString& d : {folder, dir.filePath(QStringLiteral("etc"))}) {
        EXPECT_TRUE(QFile::permissions(d) & QFile::ExeOther) << d.toStdString();
        EXPECT_TRUE(QFile::permissions(d) & QFile::ReadOther) << d.toStdString();
    }
    EXPECT_TRUE(QDir(dir.filePath(QStringLiteral("run"))).isEmpty())
        << "the technician's own calibration file was written";
}

// Without a screen there is nothing to measure with: the command says so instead of crashing.
TEST(LauncherProgram, CalibrateSystemWithoutAScreenSaysWhatIsMissing) {
    QProcess launcher;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(QString::fromLatin1(name));
    QTemporaryDir folder;
    env.insert(QStringLiteral("ORVANEL_PRESET_DIR"), folder.path());
    launcher.setProcessEnvironment(env);
    launcher.start(QDir::currentPath() + QStringLiteral("/Tarnolt"),
                   {QStringLiteral("--calibrate-system")});
    ASSERT_TRUE(launcher.waitForFinished(20000));
    EXPECT_EQ(launcher.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(launcher.exitCode(), 2);
    EXPECT_TRUE(
        QString::fromUtf8(launcher.readAllStandardError()).contains(QStringLiteral("pantalla")));
    EXPECT_TRUE(QDir(folder.path()).isEmpty());
}

// The real process start, keeping the id so the test can watch and end the lab.
class WatchedStarter final : public ProcessStarter {
  public:
    bool startDetached(const QString& program, const QString& workingDirectory, QString* error,
                       qint64* pid) override {
        qint64 started = 0;
        const bool ok = real.startDetached(program, workingDirectory, error, &started);
        if (ok) pids.push_back(started);
        if (pid) *pid = started;
        return ok;
    }
    QtProcessStarter real;
    std::vector<qint64> pids;
};

TEST_F(ModelsFixture, StartedLabReadsTheFileAndOutlivesTheLauncher) {
    const CatalanLocale catalan;
    if (!catalan.active()) GTEST_SKIP() << "the ca_ES.UTF-8 locale is not installed";
    ASSERT_TRUE(QFile::exists(QStringLiteral("Arxius_models/Vimbel")));
    ASSERT_TRUE(WriteCalibrationFile(path, 0.07f, 400));
    QFile written(QString::fromStdString(path));
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), QByteArray(" .07\r\n 400\r\n"));
    // What the lab's start-up makes of this file: 7 particles per edge.
    EXPECT_EQ(ReadParticleBudget(path).calibratedCount, 343);

    const int watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(watch, 0);
    ASSERT_GE(inotify_add_watch(watch, path.c_str(), IN_CLOSE_NOWRITE), 0);

    // Started from a shared folder where somebody put a program of the lab's name: the
    // launcher still starts its own lab, in its own folder.
    QTemporaryDir shared;
    const QString planted = shared.filePath(QStringLiteral("planted-ran"));
    ASSERT_TRUE(QDir(shared.path()).mkpath(QStringLiteral("Arxius_models")));
    {
        QFile script(shared.filePath(QStringLiteral("Arxius_models/Vimbel")));
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        script.write("#!/bin/sh\ntouch '" + planted.toLocal8Bit() + "'\n");
        script.setPermissions(script.permissions() | QFile::ExeOwner);
    }
    const QString build = QDir::currentPath();
    // Where the lab listens once it runs as the single copy; a killed earlier run's is stale.
    const QString labSocket = SingleInstance(QStringLiteral("orvanel-vimbel")).serverName();
    ASSERT_FALSE(labSocket.isEmpty());
    QFile::remove(labSocket);
    ASSERT_TRUE(QDir::setCurrent(shared.path()));
    WatchedStarter labs;
    Start({}, &labs);
    Click(window->lblSubtitol);
    QDir::setCurrent(build);
    ASSERT_TRUE(messages.empty()) << messages[0].text.toStdString();
    ASSERT_EQ(labs.pids.size(), 1u);
    ProcessGuard guard{labs.pids[0]};

    // The lab opens the file, reads it and closes it while it starts.
    bool read = false;
    QElapsedTimer waited;
    waited.start();
    while (!read && waited.elapsed() < kLabReadWaitMs) {
        pollfd p{watch, POLLIN, 0};
        if (::poll(&p, 1, 200) > 0) {
            alignas(inotify_event) char buffer[4096];
            read = ::read(watch, buffer, sizeof buffer) > 0;
        }
    }
    ::close(watch);
    ASSERT_TRUE(read) << "the lab never read the calibration file";
    EXPECT_EQ(QFileInfo(QStringLiteral("/proc/%1/cwd").arg(guard.pid)).canonicalFilePath(),
              QDir(build).canonicalPath());
    EXPECT_EQ(QFileInfo(QStringLiteral("/proc/%1/exe").arg(guard.pid)).canonicalFilePath(),
              QFileInfo(build + QStringLiteral("/Arxius_models/Vimbel")).canonicalFilePath());
    EXPECT_FALSE(QFile::exists(planted)) << "the program planted in the current folder ran";
    // Past its start-up the lab is still there: it took the single copy's place and listens
    // (no other copy took over).
    EXPECT_TRUE(WaitUntil([&] { return QFileInfo(labSocket).exists() || !Running(guard.pid); },
                          kLabReadWaitMs));
    ASSERT_TRUE(Running(guard.pid));

    window->OpcionsSortir->trigger();
    EXPECT_EQ(programEnds, 1);
    EXPECT_FALSE(QFile::exists(QString::fromStdString(path)));
    QThread::msleep(500);
    EXPECT_TRUE(Running(guard.pid)) << "leaving the launcher ended the lab";
}

// A virtual X server of the test's own, for what only a real display shows: another process's
// window and clipboard.
class VirtualDisplay {
  public:
    VirtualDisplay() {
        server_.start(QStringLiteral("Xvfb"), {QStringLiteral("-displayfd"), QStringLiteral("1"),
                                               QStringLiteral("-nolisten"), QStringLiteral("tcp"),
                                               QStringLiteral("-screen"), QStringLiteral("0"),
                                               QStringLiteral("1280x1024x24")});
        if (!server_.waitForStarted(5000)) return;
        while (!server_.canReadLine() && server_.waitForReadyRead(10000)) {
        }
        const QString number = QString::fromLatin1(server_.readLine()).trimmed();
        if (!number.isEmpty()) name_ = QLatin1Char(':') + number;
    }
    ~VirtualDisplay() {
        server_.terminate();
        if (!server_.waitForFinished(5000)) server_.kill();
        server_.waitForFinished(5000);
    }
    QString name() const { return name_; }  // empty: no server
    // Runs an X client on this display and returns what it printed.
    QString run(const QString& program, const QStringList& args) const {
        QProcess client;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), name_);
        client.setProcessEnvironment(env);
        client.start(program, args);
        client.waitForFinished(30000);
        return QString::fromUtf8(client.readAllStandardOutput());
    }

  private:
    QProcess server_;
    QString name_;
};

// The real lab program, on a real display, in the users' locale, reads the calibration file the
// launcher's writer made in that locale: its table of all particles' positions has 343 rows.
TEST(LabProgram, InTheCatalanLocaleReadsTheCountTheLauncherWrote) {
    const CatalanLocale catalan;
    if (!catalan.active()) GTEST_SKIP() << "the ca_ES.UTF-8 locale is not installed";
    const VirtualDisplay display;
    ASSERT_FALSE(display.name().isEmpty()) << "no virtual X server";
    QTemporaryDir root;
    QDir dir(root.path());
    ASSERT_TRUE(dir.mkpath(QStringLiteral("run")) && dir.mkpath(QStringLiteral("home/Documents")));
    QFile::setPermissions(dir.filePath(QStringLiteral("run")),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    {
        // No notes copy can be made: "Document de text" opens nothing, but the table stays on
        // the clipboard.
        QFile blocker(dir.filePath(QStringLiteral("home/Documents/Orvanel")));
        ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    }
    const std::string file = dir.filePath(QStringLiteral("run/Optim_boles.txt")).toStdString();
    ASSERT_TRUE(WriteCalibrationFile(file, 0.07f, 400));

    QProcess lab;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QStringLiteral("DISPLAY"), display.name());
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), dir.filePath(QStringLiteral("run")));
    env.insert(QStringLiteral("HOME"), dir.filePath(QStringLiteral("home")));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.filePath(QStringLiteral("home/.config")));
    lab.setProcessEnvironment(env);
    lab.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    lab.start(QDir::current().filePath(QStringLiteral("Arxius_models/Vimbel")), {});
    ASSERT_TRUE(lab.waitForStarted(10000));
    ProcessGuard guard{lab.processId()};

    QString window;
    QElapsedTimer waited;
    waited.start();
    while (window.isEmpty() && waited.elapsed() < kLabReadWaitMs) {
        window = display
                     .run(QStringLiteral("xdotool"),
                          {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                           QStringLiteral("--name"), QStringLiteral("^Orvanel \\(ideals\\)$")})
                     .section(QLatin1Char('\n'), 0, 0)
                     .trimmed();
        if (window.isEmpty()) QThread::msleep(200);
    }
    ASSERT_FALSE(window.isEmpty()) << "the lab window did not come up";
    // Operacions > Determinar posició > De totes les partícules (taula), then
    // Arxiu > Document de text, which puts the table on the clipboard. A slow start (the
    // sanitizer build) may miss keys: then the message box is closed and the keys sent again.
    const QRegularExpression row(QStringLiteral("^ ?-?\\d+\t"));
    int rows = 0;
    for (int attempt = 0; attempt < 4 && rows == 0; ++attempt) {
        QThread::msleep(1000);
        display.run(QStringLiteral("xdotool"),
                    {QStringLiteral("windowfocus"), QStringLiteral("--sync"), window});
        for (const char* key : {"Escape", "alt+o", "Right", "Down", "Return", "alt+a", "Return"}) {
            display.run(QStringLiteral("xdotool"),
                        {QStringLiteral("key"), QString::fromLatin1(key)});
            QThread::msleep(400);
        }
        waited.restart();
        while (rows == 0 && waited.elapsed() < 5000) {
            const QString table = display.run(
                QStringLiteral("xclip"),
                {QStringLiteral("-o"), QStringLiteral("-selection"), QStringLiteral("clipboard")});
            for (const QString& line : table.split(QStringLiteral("\r\n")))
                rows += row.match(line).hasMatch();
            if (rows == 0) QThread::msleep(200);
        }
    }
    EXPECT_EQ(rows, 343);
    lab.kill();
    lab.waitForFinished(5000);
    guard.pid = 0;
}

}  // namespace
}  // namespace orvanel::testing
