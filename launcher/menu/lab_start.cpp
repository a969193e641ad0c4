#include "launcher/menu/lab_start.h"

#include <QApplication>
#include <QMessageBox>
#include <QProcess>
#include <QRegularExpression>

#include "launcher/captions.h"

namespace orvanel {

bool QtProcessStarter::startDetached(const QString& program, const QString& workingDirectory,
                                     QString* error, qint64* pid) {
    QProcess process;
    process.setProgram(program);
    process.setArguments({});
    process.setWorkingDirectory(workingDirectory);
    process.setStandardInputFile(QProcess::nullDevice());
    if (process.startDetached(pid)) return true;
    if (error) *error = process.errorString();
    return false;
}

QString LabStartFailureText(const QString& program, const QString& platformError) {
    static const QRegularExpression call(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*: "));
    QString reason = platformError;
    reason.remove(call);
    return QString::fromUtf8(launcher_captions::kLabStartFailed).arg(program, reason);
}

void ShowPlainMessage(QWidget* parent, const QString& caption, const QString& text) {
    QMessageBox box(QMessageBox::NoIcon, caption, text, QMessageBox::Ok, parent);
    box.setObjectName(QStringLiteral("MsgBox"));
    box.exec();
}

void SetAppPointer(AppPointer pointer, const QCursor& custom) {
    if (pointer == AppPointer::None) {
        while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
        return;
    }
    QCursor cursor = custom;
    if (pointer == AppPointer::Hourglass) cursor = QCursor(Qt::WaitCursor);
    if (pointer == AppPointer::Arrow) cursor = QCursor(Qt::ArrowCursor);
    // One value replaces the other, as a setting; Qt's override stack stays one deep.
    if (QApplication::overrideCursor())
        QApplication::changeOverrideCursor(cursor);
    else
        QApplication::setOverrideCursor(cursor);
}

}  // namespace orvanel
