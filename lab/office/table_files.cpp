#include "lab/office/table_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "lab/captions.h"
#include "lab/office/office_commands.h"

namespace orvanel {
namespace {

struct ZipDiscard {
    void operator()(zip_t* archive) const { zip_discard(archive); }
};

bool AddEntry(zip_t* archive, const char* name, const std::string& bytes, bool stored) {
    // The archive copies nothing until it is closed: the bytes must outlive the source, so
    // the source takes its own copy.
    void* copy = std::malloc(bytes.size() ? bytes.size() : 1);
    if (!copy) return false;
    std::memcpy(copy, bytes.data(), bytes.size());
    zip_source_t* source = zip_source_buffer(archive, copy, bytes.size(), 1);
    if (!source) {
        std::free(copy);
        return false;
    }
    const zip_int64_t index = zip_file_add(archive, name, source, ZIP_FL_ENC_UTF_8);
    if (index < 0) {
        zip_source_free(source);
        return false;
    }
    return zip_set_file_compression(archive, static_cast<zip_uint64_t>(index),
                                    stored ? ZIP_CM_STORE : ZIP_CM_DEFLATE, 0) == 0;
}

// The archive built in memory, to be written to its file like any other bytes.
bool OdsBytes(const TableGrid& cells, std::string* bytes) {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
    zip_t* opened = buffer ? zip_open_from_source(buffer, ZIP_TRUNCATE, &error) : nullptr;
    zip_error_fini(&error);
    if (!opened) {
        zip_source_free(buffer);
        return false;
    }
    std::unique_ptr<zip_t, ZipDiscard> archive(opened);
    // The archive holds one reference to the buffer and lets it go when it closes; this one
    // keeps the written bytes until they are read back.
    zip_source_keep(buffer);
    const std::unique_ptr<zip_source_t, decltype(&zip_source_free)> held(buffer, zip_source_free);
    // The media type comes first and uncompressed, so a reader finds it at a fixed offset.
    if (!AddEntry(archive.get(), "mimetype", kOdsMimeType, true) ||
        !AddEntry(archive.get(), "content.xml", TableOdsContent(cells), false) ||
        !AddEntry(archive.get(), "META-INF/manifest.xml", kOdsManifest, false)) {
        return false;
    }
    if (zip_close(archive.get()) != 0) return false;
    archive.release();
    zip_stat_t st;
    if (zip_source_stat(buffer, &st) != 0 || !(st.valid & ZIP_STAT_SIZE)) return false;
    if (zip_source_open(buffer) != 0) return false;
    bytes->resize(st.size);
    const zip_int64_t read = zip_source_read(buffer, bytes->data(), st.size);
    zip_source_close(buffer);
    return read >= 0 && static_cast<zip_uint64_t>(read) == st.size;
}

bool WriteAll(int fd, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n == 0) errno = ENOSPC;  // a file that takes no more bytes has no room
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// A new file in `folder` under a name of its own that no one else has open.
int CreateTemporary(const QByteArray& folder, QByteArray* temporary) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        *temporary =
            folder + "/.desant-" + QByteArray::number(QRandomGenerator::global()->generate64(), 36);
        const int fd = ::open(temporary->constData(),
                              O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

// A failure with the system's reason for `error`, in the user's language where the system
// has it.
TableSave Failed(const QString& path, int error) {
    const QString reason = QString::fromLocal8Bit(std::strerror(error));
    return {
        false,
        QString::fromUtf8(captions::kFailureMessage) + QStringLiteral("\n\n") +
            QString::fromUtf8(captions::kCannotSave).arg(QDir::toNativeSeparators(path), reason)};
}

// Puts `bytes` at `path` in place of what was there, or leaves it as it was.
TableSave ReplaceFile(const QString& path, const std::string& bytes) {
    const QFileInfo info(path);
    const QByteArray name = QFile::encodeName(info.absoluteFilePath());
    const QByteArray folder = QFile::encodeName(info.absolutePath());
    struct stat folderStat {};
    if (::stat(folder.constData(), &folderStat) != 0) return Failed(path, errno);
    struct stat old {};
    const bool exists = ::lstat(name.constData(), &old) == 0;
    if (exists && (folderStat.st_mode & S_ISVTX) && old.st_uid != ::geteuid()) {
        return {false, QString::fromUtf8(captions::kOtherUsersFile).arg(info.fileName())};
    }
    // A file the user may not change stays as it is, as in any editor.
    if (exists && S_ISREG(old.st_mode) && ::access(name.constData(), W_OK) != 0) {
        return Failed(path, errno);
    }

    QByteArray temporary;
    const int fd = CreateTemporary(folder, &temporary);
    if (fd < 0) return Failed(path, errno);
    // The file keeps the permissions it had; a new one gets those of any new file.
    bool ok = !(exists && S_ISREG(old.st_mode)) || ::fchmod(fd, old.st_mode & 07777) == 0;
    // Every failure counts, the last ones too: a full disk may show only at sync or close.
    ok = ok && WriteAll(fd, bytes) && ::fsync(fd) == 0;
    int error = ok ? 0 : errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = errno;
    }
    if (ok && ::rename(temporary.constData(), name.constData()) != 0) {
        ok = false;
        error = errno;
    }
    if (!ok) {
        ::unlink(temporary.constData());
        return Failed(path, error);
    }
    return {true, {}};
}

}  // namespace

TableSave SaveTable(const QString& path, const TableGrid& cells) {
    if (!path.endsWith(QStringLiteral(".ods"), Qt::CaseInsensitive))
        return ReplaceFile(path, TableCsv(cells));
    std::string bytes;
    if (!OdsBytes(cells, &bytes)) return {};
    return ReplaceFile(path, bytes);
}

}  // namespace orvanel
