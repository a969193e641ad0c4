#include "lab/office/office_services.h"

#include <QApplication>
#include <QClipboard>
#include <QCryptographicHash>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardPaths>
#include <QUrl>

#include "common/runtime_folder.h"
#include "lab/captions.h"
#include "lab/office/libreoffice_suite.h"
#include "lab/office/office_commands.h"
#include "platform/shell.h"

namespace orvanel {
using captions::kCancelButton;
using captions::kLeaveButton;
using captions::kSaveButton;
using captions::kUnsavedQuestion;
using captions::kUnsavedTitle;

bool SetSystemClipboardText(const QString& text) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard) return false;
    clipboard->clear();
    clipboard->setText(text);
    // Reading back our own contents asks nobody else; a clipboard that did not take the text
    // answers with something else.
    return clipboard->text() == text;
}

void ShowFailureBox(QWidget* owner, const QString& text) {
    QMessageBox box(QMessageBox::NoIcon, QString(), text, QMessageBox::Ok, owner);
    box.exec();
}

bool AskYesNo(QWidget* owner, const QString& text) {
    QMessageBox box(QMessageBox::Question, QString(), text, QMessageBox::NoButton, owner);
    QPushButton* yes = box.addButton(QString::fromUtf8(kYes), QMessageBox::YesRole);
    box.setDefaultButton(box.addButton(QString::fromUtf8(kNo), QMessageBox::NoRole));
    box.exec();
    return box.clickedButton() == yes;
}

LeaveAnswer AskSaveBeforeLeaving(QWidget* owner) {
    QMessageBox box(QMessageBox::Question, QString::fromUtf8(kUnsavedTitle),
                    QString::fromUtf8(kUnsavedQuestion), QMessageBox::NoButton, owner);
    box.setObjectName(QStringLiteral("msgSortir"));
    box.setAccessibleName(QString::fromUtf8(kUnsavedTitle));
    box.setAccessibleDescription(QString::fromUtf8(kUnsavedQuestion));
    QPushButton* save = box.addButton(QString::fromUtf8(kSaveButton), QMessageBox::AcceptRole);
    QPushButton* leave =
        box.addButton(QString::fromUtf8(kLeaveButton), QMessageBox::DestructiveRole);
    QPushButton* cancel = box.addButton(QString::fromUtf8(kCancelButton), QMessageBox::RejectRole);
    box.setDefaultButton(save);
    box.setEscapeButton(cancel);
    box.exec();
    if (box.clickedButton() == save) return LeaveAnswer::Save;
    if (box.clickedButton() == leave) return LeaveAnswer::LeaveWithoutSaving;
    return LeaveAnswer::Cancel;
}

QString ChooseTableFile(QWidget* owner, const QString& startFolder) {
    const QString ods = QString::fromUtf8(captions::kOdsFilter);
    const QString csv = QString::fromUtf8(captions::kCsvFilter);
    QString chosen = ods;
    const QString path = QFileDialog::getSaveFileName(
        owner, QString::fromUtf8(captions::kSaveTitle), startFolder + QStringLiteral("/taula.ods"),
        ods + QStringLiteral(";;") + csv, &chosen);
    return path.isEmpty() ? path : WithTableEnding(path, chosen == csv);
}

QString WithTableEnding(const QString& path, bool csvChosen) {
    if (path.endsWith(QStringLiteral(".ods"), Qt::CaseInsensitive) ||
        path.endsWith(QStringLiteral(".csv"), Qt::CaseInsensitive)) {
        return path;
    }
    return path + (csvChosen ? QStringLiteral(".csv") : QStringLiteral(".ods"));
}

OfficeSession::~OfficeSession() {
    if (services.spreadsheet) services.spreadsheet->cancel();
    if (services.wordProcessor) services.wordProcessor->cancel();
    services.worker.reset();
    // The jobs' reports are dropped with the window: their pointers are restored here.
    for (; busyPointers > 0; --busyPointers) QApplication::restoreOverrideCursor();
}

SessionOffice SessionOfficeFor(const QString& display) {
    // Letters and digits only (the name goes into the office's connection string), with a
    // digest of the whole name so that displays differing in other characters stay apart.
    QString readable;
    for (const QChar c : display.left(32)) {
        readable += c.isLetterOrNumber() && c.unicode() < 128 ? c : QLatin1Char('_');
    }
    const QByteArray digest =
        QCryptographicHash::hash(display.toUtf8(), QCryptographicHash::Sha256).toHex().left(8);
    SessionOffice office;
    office.pipe = "orvanel_" + readable.toStdString() + "_" + digest.toStdString();
    const QString folder = PrivateRuntimeFolder();
    if (folder.isEmpty()) return office;
    const QString base = folder + QLatin1Char('/') + QString::fromStdString(office.pipe);
    office.pipeNote = QFile::encodeName(base + QStringLiteral(".pipe")).toStdString();
    office.profile = QUrl::fromLocalFile(base + QStringLiteral(".profile"))
                         .toString(QUrl::FullyEncoded)
                         .toStdString();
    return office;
}

std::vector<std::string> SessionOffice::helperArguments() const {
    std::vector<std::string> args = {"--pipe", pipe};
    if (!pipeNote.empty()) args.insert(args.end(), {"--pipe-note", pipeNote});
    if (!profile.empty()) args.insert(args.end(), {"--profile", profile});
    return args;
}

OfficeServices DefaultOfficeServices() {
    OfficeHelper::Options options;
    options.helperPath =
        (QCoreApplication::applicationDirPath() + QStringLiteral("/orvanel-office")).toStdString();
    options.helperArgs = SessionOfficeFor().helperArguments();
    auto helper = std::make_shared<OfficeHelper>(std::move(options));
    OfficeServices services;
    services.spreadsheet = std::make_shared<LibreOfficeCalc>(helper);
    services.wordProcessor = std::make_shared<LibreOfficeWriter>(helper);
    services.setClipboardText = SetSystemClipboardText;
    services.shellCanOpen = ShellCanOpen;
    services.shellOpen = ShellLaunch;
    services.showMessage = ShowFailureBox;
    services.ask = AskYesNo;
    services.officeUnanswered = [helper] { return helper->unanswered(); };
    services.endUnansweredOffice = [helper] { return helper->endOffice(); };
#ifdef ORVANEL_GUIDE_WINDOW
    services.guidesInOwnWindow = true;
#endif
    services.officeMissing = [helper] { return helper->missingPart(); };
    services.officeLacks = [helper](OfficePart part) { return helper->lacks(part); };
    services.documentsFolder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    services.chooseSaveFile = ChooseTableFile;
    services.askSaveBeforeLeaving = AskSaveBeforeLeaving;
    services.worker = std::make_shared<OfficeWorker>();
    return services;
}

}  // namespace orvanel
