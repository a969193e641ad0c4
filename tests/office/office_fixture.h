// A private LibreOffice for one test: its own profile, pipe name and copy of the data files,
// started on demand by the helper program (headless) and stopped by its process id.
#pragma once

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <cstring>
#include <memory>

#include "lab/office/libreoffice_suite.h"
#include "platform/data_folder.h"

namespace orvanel::testing {

// Small stand-ins for the data folder's files, converted once per test program.
class OfficeFixtures {
  public:
    static const QString& Dir() {
        static OfficeFixtures fixtures;
        return fixtures.dir_;
    }

  private:
    OfficeFixtures() {
        tmp_.setAutoRemove(true);
        dir_ = tmp_.path();
        Write("book.fods", Spreadsheet({"Hoja1", "Hoja2"}));
        Write("nosheet.fods", Spreadsheet({"Full1"}));
        Write("form.fodt", TextDocument());
        Convert("xls", {"book.fods", "nosheet.fods"});
        Convert("doc", {"form.fodt"});
    }
    static QByteArray Spreadsheet(const QStringList& sheets) {
        QByteArray tables;
        for (const QString& s : sheets) {
            tables += "<table:table table:name=\"" + s.toUtf8() +
                      "\"><table:table-row><table:table-cell/></table:table-row></table:table>";
        }
        return R"(<?xml version="1.0" encoding="UTF-8"?>
<office:document xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0"
 xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0" office:version="1.2"
 office:mimetype="application/vnd.oasis.opendocument.spreadsheet">
<office:body><office:spreadsheet>)" +
               tables + "</office:spreadsheet></office:body></office:document>\n";
    }
    static QByteArray TextDocument() {
        return R"(<?xml version="1.0" encoding="UTF-8"?>
<office:document xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0"
 xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0" office:version="1.2"
 office:mimetype="application/vnd.oasis.opendocument.text">
<office:body><office:text><text:p/><text:p>Nom i cognoms:</text:p></office:text></office:body>
</office:document>
)";
    }
    void Write(const QString& name, const QByteArray& content) {
        QFile file(dir_ + "/" + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    void Convert(const QString& format, const QStringList& files) {
        QStringList args = {"-env:UserInstallation=file://" + dir_ + "/convert-profile",
                            "--headless",
                            "--convert-to",
                            format,
                            "--outdir",
                            dir_};
        for (const QString& f : files) args << dir_ + "/" + f;
        QProcess soffice;
        soffice.start("/usr/bin/soffice", args);
        ASSERT_TRUE(soffice.waitForFinished(120000));
        for (const QString& f : files) {
            ASSERT_TRUE(QFile::exists(dir_ + "/" + QFileInfo(f).completeBaseName() + "." + format))
                << f.toStdString();
        }
    }
    QTemporaryDir tmp_;
    QString dir_;
};

class RealOfficeTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(work_.isValid());
        folder = work_.path();
        ASSERT_TRUE(QDir(folder).mkdir("Arxius_models"));
        previousDir_ = QDir::currentPath();
        QDir::setCurrent(folder);
        SetDeliveredFolder(folder);
        static int count = 0;
        pipe = QString("orvanel_test_%1_%2").arg(getpid()).arg(++count).toStdString();
        helper = MakeHelper({});
        ipcBefore_ = IpcSockets();
    }

    void TearDown() override {
        helper.reset();
        StopOffice();
        QDir::setCurrent(previousDir_);
        SetDeliveredFolder({});
    }

    // The helper for this test's office; later options in `extra` override the defaults.
    OfficeHelper::Options HelperOptions(const std::vector<std::string>& extra) const {
        OfficeHelper::Options options;
        options.helperPath = ORVANEL_OFFICE_HELPER;
        options.helperArgs = {
            "--pipe",    pipe, "--headless", "1",
            "--timeout", "60", "--profile",  "file://" + folder.toStdString() + "/profile"};
        options.helperArgs.insert(options.helperArgs.end(), extra.begin(), extra.end());
        return options;
    }

    std::shared_ptr<OfficeHelper> MakeHelper(const std::vector<std::string>& extra) {
        return std::make_shared<OfficeHelper>(HelperOptions(extra));
    }

    // Copies a converted fixture into this test's data folder under the given name.
    void AddDataFile(const QString& fixture, const QString& name) {
        ASSERT_TRUE(
            QFile::copy(OfficeFixtures::Dir() + "/" + fixture, folder + "/Arxius_models/" + name));
    }

    QByteArray FileBytes(const QString& name) const {
        QFile file(folder + "/Arxius_models/" + name);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    std::string SocketPath() const {
        return "/tmp/OSL_PIPE_" + std::to_string(getuid()) + "_" + pipe;
    }

    // The processes of the office started for this test (its launcher and the office itself):
    // those whose command line names its pipe, or one made from it when another user held it.
    std::vector<pid_t> OfficePids() const { return OfficePidsOn(pipe); }
    static std::vector<pid_t> OfficePidsOn(const std::string& name) {
        const QByteArray needle = QByteArray("pipe,name=") + name.c_str();
        std::vector<pid_t> pids;
        for (const QString& entry : QDir("/proc").entryList(QDir::Dirs)) {
            bool number = false;
            const pid_t pid = entry.toInt(&number);
            if (!number) continue;
            QFile cmdline("/proc/" + entry + "/cmdline");
            if (!cmdline.open(QIODevice::ReadOnly)) continue;
            const QByteArray line = cmdline.readAll();
            for (qsizetype at = line.indexOf(needle); at >= 0; at = line.indexOf(needle, at + 1)) {
                const qsizetype end = at + needle.size();
                const char next = end < line.size() ? line.at(end) : '\0';
                if (next == ';' || next == '_') {
                    pids.push_back(pid);
                    break;
                }
            }
        }
        return pids;
    }

    void StopOffice() {
        StopOfficeOn(pipe);
        // The office also leaves a socket for its own profile; remove those that appeared
        // during the test and that nobody listens on any more.
        for (const QString& path : IpcSockets()) {
            if (!ipcBefore_.contains(path) && !Listening(path)) QFile::remove(path);
        }
    }

    // Stops the offices on the pipe `name` and those made from it, and removes their sockets.
    static void StopOfficeOn(const std::string& name) {
        for (const pid_t pid : OfficePidsOn(name)) {
            kill(pid, SIGTERM);
            kill(pid, SIGCONT);  // one a test stopped
            for (int i = 0; i < 100 && kill(pid, 0) == 0; ++i) QThread::msleep(50);
            if (kill(pid, 0) == 0) kill(pid, SIGKILL);
        }
        const QString prefix = QString("OSL_PIPE_%1_%2").arg(getuid()).arg(name.c_str());
        for (const QString& entry :
             QDir("/tmp").entryList({prefix, prefix + "_*"}, QDir::System | QDir::Files)) {
            if (QFileInfo("/tmp/" + entry).ownerId() == getuid()) QFile::remove("/tmp/" + entry);
        }
    }

    static QStringList IpcSockets() {
        QStringList paths;
        const QString prefix = QString("OSL_PIPE_%1_SingleOfficeIPC_").arg(getuid());
        for (const QString& name : QDir("/tmp").entryList({prefix + "*"}, QDir::System)) {
            paths << "/tmp/" + name;
        }
        return paths;
    }

    static bool Listening(const QString& path) {
        const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray bytes = path.toLocal8Bit();
        if (fd < 0 || bytes.size() >= static_cast<int>(sizeof address.sun_path)) return true;
        std::memcpy(address.sun_path, bytes.constData(), static_cast<std::size_t>(bytes.size()));
        const bool up = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
        close(fd);
        return up;
    }

    QTemporaryDir work_;
    QString folder;
    QString previousDir_;
    QStringList ipcBefore_;
    std::string pipe;
    std::shared_ptr<OfficeHelper> helper;
};

}  // namespace orvanel::testing
