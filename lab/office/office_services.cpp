#include "lab/office/office_services.h"

#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QMessageBox>
#include <QStandardPaths>

#include "lab/office/libreoffice_suite.h"
#include "platform/shell.h"

namespace orvanel {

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

QString ChooseTableFile(QWidget* owner, const QString& startFolder) {
    const QString ods = QStringLiteral("Full de càlcul OpenDocument (*.ods)");
    const QString csv = QStringLiteral("Text CSV, separat per punts i comes (*.csv)");
    QString chosen = ods;
    const QString path = QFileDialog::getSaveFileName(owner, QStringLiteral("Desar taula"),
                                                      startFolder + QStringLiteral("/taula.ods"),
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

OfficeServices DefaultOfficeServices() {
    OfficeHelper::Options options;
    options.helperPath =
        (QCoreApplication::applicationDirPath() + QStringLiteral("/orvanel-office")).toStdString();
    auto helper = std::make_shared<OfficeHelper>(std::move(options));
    OfficeServices services;
    services.spreadsheet = std::make_shared<LibreOfficeCalc>(helper);
    services.wordProcessor = std::make_shared<LibreOfficeWriter>(helper);
    services.setClipboardText = SetSystemClipboardText;
    services.shellCanOpen = ShellCanOpen;
    services.shellOpen = ShellLaunch;
    services.showMessage = ShowFailureBox;
#ifdef ORVANEL_GUIDE_WINDOW
    services.guidesInOwnWindow = true;
#endif
    services.documentsFolder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    services.chooseSaveFile = ChooseTableFile;
    services.worker = std::make_shared<OfficeWorker>();
    return services;
}

}  // namespace orvanel
