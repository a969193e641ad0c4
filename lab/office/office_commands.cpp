#include "lab/office/office_commands.h"

#include <fcntl.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "common/regular_file.h"
#include "platform/data_folder.h"

namespace orvanel {

QString OfficeFailureText(OfficePart missing) {
    const char* needed = missing == OfficePart::Spreadsheet     ? captions::kSpreadsheetMissing
                         : missing == OfficePart::WordProcessor ? captions::kWordProcessorMissing
                         : missing == OfficePart::Presentation  ? captions::kPresentationMissing
                                                                : nullptr;
    const QString failure = QString::fromUtf8(kFailureMessage);
    return needed ? failure + QStringLiteral("\n\n") + QString::fromUtf8(needed) : failure;
}

OfficePart SuitePartFor(const QString& file) {
    for (const char* ending : {".pps", ".ppt", ".odp"}) {
        if (file.endsWith(QLatin1String(ending), Qt::CaseInsensitive)) {
            return OfficePart::Presentation;
        }
    }
    return OfficePart::None;
}

std::string WithTrailingSeparator(const std::string& dir) {
    if (!dir.empty() && dir.back() == '/') return dir;
    return dir + '/';
}

std::string LabFolder() {
    return WithTrailingSeparator(QFile::encodeName(DeliveredFolder(Program::Lab)).toStdString());
}

QString UserNotesFile(const QString& documentsFolder, const QString& shipped) {
    if (documentsFolder.isEmpty()) return {};
    const QString folder = documentsFolder + QStringLiteral("/Orvanel");
    const QString notes = folder + QStringLiteral("/Dades.txt");
    if (QFileInfo::exists(notes)) return notes;
    if (!QFileInfo(shipped).isFile() || !QDir().mkpath(folder) || !QFile::copy(shipped, notes)) {
        return {};
    }
    // The copy keeps the shipped file's permissions, which may deny writing.
    QFile::setPermissions(notes, QFile::permissions(notes) | QFile::ReadOwner | QFile::WriteOwner);
    return notes;
}

bool ReadableFile(const std::string& path) {
    const int fd = OpenRegularFile(path, O_RDONLY);
    if (fd < 0) return false;
    close(fd);
    return true;
}

bool ExportTable(SpreadsheetApp& app, const std::string& workbookPath,
                 const std::string& tableText) {
    app.release();
    return app.application() && app.openWorkbook(workbookPath) && app.activeWorkbook() &&
           app.sheet(kExportSheet) && app.setVisible(false) && app.setDisplayFullScreen(true) &&
           app.setDisplayFullScreen(false) && app.setVisible(true) && app.activateSheet() &&
           app.selectRange("A1") && app.paste(tableText) && app.selectRange("A1");
}

bool OpenReportExample(WordProcessor& word, const std::string& documentPath) {
    return word.createApplication() && word.openDocument(documentPath) && word.setVisible(true);
}

bool OpenReportForm(WordProcessor& word, const std::string& documentPath,
                    const std::string& title) {
    if (!(word.createApplication() && word.openDocument(documentPath) && word.setVisible(true) &&
          word.selection() && word.goTo(3, 1) && word.paste(title))) {
        return false;
    }
    word.releaseApplication();
    return true;
}

}  // namespace orvanel
