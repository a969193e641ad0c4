// The single running copy between real processes: displays, simultaneous starts, odd files at
// the socket's name and listeners of another user.
#include "platform/single_instance.h"

#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QUuid>
#include <cstring>
#include <memory>
#include <vector>

#include "common/runtime_folder.h"
#include "tests/support/other_user.h"
#include "tests/support/wait.h"

namespace orvanel {
namespace {

using testing::kOtherUser;
using testing::OtherUser;
using testing::OtherUsersProgram;

constexpr QLatin1String kKeyPrefix("orvanel-test-");

QString UniqueKey() { return kKeyPrefix + QUuid::createUuid().toString(QUuid::Id128).left(12); }

// The lock files stay, as a program's do (one per display); the tests' go when they end.
class RemoveTestLocks : public ::testing::Environment {
  public:
    void TearDown() override {
        QDir folder(PrivateRuntimeFolder());
        for (const QString& name :
             folder.entryList({kKeyPrefix + QStringLiteral("*")}, QDir::Files | QDir::System))
            folder.remove(name);
    }
};
::testing::Environment* const kRemoveTestLocks =
    ::testing::AddGlobalTestEnvironment(new RemoveTestLocks);

// One copy of the probe program, started on the display of a login session (the offscreen
// platform has no display of its own). A copy that runs stays until raised() or its end.
class Copy {
  public:
    Copy(const QString& key, const QString& session) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("XDG_SESSION_ID"), session);
        process_.setProcessEnvironment(env);
        process_.start(QStringLiteral(SINGLE_COPY_PROBE), {key});
    }
    ~Copy() {
        if (process_.state() != QProcess::NotRunning) {
            process_.kill();
            process_.waitForFinished(5000);
        }
    }
    // "run" or "end" (empty when the copy said nothing in time).
    QString verdict() {
        while (!process_.canReadLine() && process_.waitForReadyRead(testing::kEventDeadlineMs)) {
        }
        return QString::fromLatin1(process_.readLine()).trimmed();
    }
    // Ends a running copy and tells how often it was raised until then.
    int raised() {
        process_.closeWriteChannel();
        process_.waitForFinished(testing::kEventDeadlineMs);
        const QString line = QString::fromLatin1(process_.readAll()).trimmed();
        return line.startsWith(QLatin1String("raised ")) ? line.mid(7).toInt() : -1;
    }
    void kill() {
        process_.kill();
        process_.waitForFinished(5000);
    }

  private:
    QProcess process_;
};

TEST(SingleCopy, OneCopyPerDisplay) {
    const QString key = UniqueKey();
    Copy first(key, QStringLiteral("s1")), other(key, QStringLiteral("s2"));
    EXPECT_EQ(first.verdict(), QStringLiteral("run"));
    EXPECT_EQ(other.verdict(), QStringLiteral("run")) << "a copy on another display runs too";
    Copy again(key, QStringLiteral("s1"));
    EXPECT_EQ(again.verdict(), QStringLiteral("end"));
    EXPECT_EQ(first.raised(), 1);
    EXPECT_EQ(other.raised(), 0) << "a window on somebody else's screen was raised";
}

TEST(SingleCopy, SimultaneousStartsLeaveExactlyOne) {
    for (int trial = 0; trial < 15; ++trial) {
        const QString key = UniqueKey();
        std::vector<std::unique_ptr<Copy>> copies;
        for (int i = 0; i < 3; ++i) {
            copies.push_back(std::make_unique<Copy>(key, QStringLiteral("race")));
        }
        int running = 0;
        for (auto& copy : copies) {
            const QString verdict = copy->verdict();
            ASSERT_TRUE(verdict == QLatin1String("run") || verdict == QLatin1String("end"))
                << verdict.toStdString();
            running += verdict == QLatin1String("run");
        }
        ASSERT_EQ(running, 1) << "trial " << trial;
    }
}

TEST(SingleCopy, OddFilesAtTheSocketsNameMakeNoSecondCopy) {
    struct Odd {
        const char* what;
        bool (*plant)(const QString& path);
    };
    const Odd cases[] = {
        {"a plain file",
         [](const QString& path) {
             QFile f(path);
             return f.open(QIODevice::WriteOnly) && f.write("x") == 1;
         }},
        {"a socket nobody listens on",
         [](const QString& path) {
             const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
             sockaddr_un address{};
             address.sun_family = AF_UNIX;
             const QByteArray bytes = QFile::encodeName(path);
             std::memcpy(address.sun_path, bytes.constData(), bytes.size());
             const bool bound =
                 ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
             ::close(fd);
             return bound;
         }},
    };
    for (const auto& c : cases) {
        const QString key = UniqueKey();
        const QString path = SingleInstance(key, QStringLiteral("offscreen-odd")).serverName();
        ASSERT_FALSE(path.isEmpty());
        ASSERT_TRUE(c.plant(path)) << c.what;
        Copy first(key, QStringLiteral("odd"));
        EXPECT_EQ(first.verdict(), QStringLiteral("run")) << c.what;
        Copy second(key, QStringLiteral("odd"));
        EXPECT_EQ(second.verdict(), QStringLiteral("end")) << c.what;
        EXPECT_EQ(first.raised(), 1) << c.what;
    }
}

TEST(SingleCopy, ACopyThatWasKilledLeavesNothingInTheWay) {
    const QString key = UniqueKey();
    {
        Copy crashed(key, QStringLiteral("k"));
        ASSERT_EQ(crashed.verdict(), QStringLiteral("run"));
        crashed.kill();
    }
    Copy next(key, QStringLiteral("k"));
    EXPECT_EQ(next.verdict(), QStringLiteral("run"));
}

TEST(SingleCopy, TheSocketLivesInThePrivateRuntimeFolder) {
    const SingleInstance instance(QStringLiteral("orvanel-vimbel"), QStringLiteral("xcb-:0"));
    const QFileInfo socket(instance.serverName());
    EXPECT_EQ(socket.absolutePath(), PrivateRuntimeFolder());
    EXPECT_EQ(socket.fileName(), QStringLiteral("orvanel-vimbel-xcb-%3A0"));
}

// Listens on the bound socket it was given, counts connections and bytes received until its
// input closes, then prints both.
const char* const kListener = R"(
import os, select, socket
s = socket.socket(fileno=3)
s.listen(8)
print("ready", flush=True)
connections = received = 0
while True:
    ready, _, _ = select.select([0, s], [], [])
    if s in ready:
        c, _ = s.accept()
        connections += 1
        c.settimeout(1.0)
        try:
            received += len(c.recv(100))
        except OSError:
            pass
        c.close()
    if 0 in ready and not os.read(0, 100):
        break
print(connections, received, flush=True)
)";

// A socket bound at `path` by this process (so the file is this user's), to be listened on by
// another user's program.
int BoundSocket(const QString& path) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray bytes = QFile::encodeName(path);
    std::memcpy(address.sun_path, bytes.constData(), bytes.size());
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

class OtherUsersListener : public ::testing::Test {
  protected:
    void SetUp() override {
        if (::geteuid() != 0) {
            GTEST_SKIP() << "needs root, to plant a listener of another user (the CI runs as root)";
        }
        user = OtherUser();
        ASSERT_NE(user, nullptr) << "could not create the user " << kOtherUser;
    }
    const passwd* user = nullptr;
};

// Nothing of this user's runs: the planted listener is never spoken to, and this copy runs.
TEST_F(OtherUsersListener, IsNotHandedOverTo) {
    const QString key = UniqueKey();
    SingleInstance mine(key);
    const int fd = BoundSocket(mine.serverName());
    ASSERT_GE(fd, 0);
    OtherUsersProgram planted(user, QString::fromLatin1(kListener), fd);
    ::close(fd);
    ASSERT_EQ(planted.line(), QStringLiteral("ready"));

    int raised = 0;
    EXPECT_FALSE(mine.handOverToRunningCopy([&] { ++raised; })) << "a planted listener took over";
    SingleInstance later(key);
    EXPECT_TRUE(later.handOverToRunningCopy([] {}));
    EXPECT_TRUE(testing::WaitUntil([&] { return raised != 0; }));
    EXPECT_EQ(raised, 1) << "this copy listens in the planted one's place";
    EXPECT_EQ(planted.finish(), QStringLiteral("0 0"));
}

// This user's copy runs, but another user listens at its socket's name: a later copy tells it
// nothing and ends.
TEST_F(OtherUsersListener, InPlaceOfTheRunningCopyHearsNothing) {
    const QString key = UniqueKey();
    SingleInstance first(key);
    int raised = 0;
    ASSERT_FALSE(first.handOverToRunningCopy([&] { ++raised; }));
    ASSERT_TRUE(QFile::remove(first.serverName()));
    const int fd = BoundSocket(first.serverName());
    ASSERT_GE(fd, 0);
    OtherUsersProgram planted(user, QString::fromLatin1(kListener), fd);
    ::close(fd);
    ASSERT_EQ(planted.line(), QStringLiteral("ready"));

    SingleInstance second(key);
    EXPECT_TRUE(second.handOverToRunningCopy([] {})) << "a copy already runs on this display";
    const QStringList counts = planted.finish().split(QLatin1Char(' '));
    ASSERT_EQ(counts.size(), 2);
    EXPECT_EQ(counts[1], QStringLiteral("0")) << "the planted listener learnt of the start";
}

// Another user who reaches the socket (here through loosened permissions) cannot raise the
// running copy.
TEST_F(OtherUsersListener, CannotRaiseTheRunningCopy) {
    const QString key = UniqueKey();
    SingleInstance first(key);
    int raised = 0;
    ASSERT_FALSE(first.handOverToRunningCopy([&] { ++raised; }));
    const QByteArray folder = QFile::encodeName(PrivateRuntimeFolder());
    const QByteArray socket = QFile::encodeName(first.serverName());
    struct Loosened {
        QByteArray folder;
        ~Loosened() { ::chmod(folder.constData(), 0700); }
    } loosened{folder};
    ASSERT_EQ(::chmod(folder.constData(), 0711), 0);
    ASSERT_EQ(::chmod(socket.constData(), 0777), 0);
    OtherUsersProgram knocking(user,
                               QStringLiteral(R"(
import socket
s = socket.socket(socket.AF_UNIX)
s.connect(%1)
s.sendall(b"raise\n")
print("sent", flush=True)
try:
    s.recv(1)
except OSError:
    pass
print("closed", flush=True)
)")
                                   .arg(QString::fromLatin1("'") + QString::fromLocal8Bit(socket) +
                                        QString::fromLatin1("'")));
    ASSERT_EQ(knocking.line(), QStringLiteral("sent"));
    // The running copy turns the knock away by closing the connection, which the knocking
    // program reports: that, or a raise, is what is waited for.
    EXPECT_TRUE(testing::WaitUntil([&] { return raised != 0 || knocking.hasLine(); }));
    EXPECT_EQ(raised, 0);
}

}  // namespace
}  // namespace orvanel
