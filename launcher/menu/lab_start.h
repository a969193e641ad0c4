// What the menu window needs from the platform to start the lab and to tell of a failure:
// small interfaces, so tests can check the calls without starting processes or opening boxes.
#pragma once

#include <QCursor>
#include <QString>
#include <QWidget>
#include <functional>

namespace orvanel {

// The lab program, in Arxius_models.
inline const QString kLabProgram = QStringLiteral("Vimbel");

class ProcessStarter {
  public:
    virtual ~ProcessStarter() = default;
    // Starts `program` with no arguments as an independent process in `workingDirectory`, with
    // this process's environment, and returns at once. On failure returns false and sets
    // `error` to the platform's description. `pid` (may be null) receives the new process id.
    virtual bool startDetached(const QString& program, const QString& workingDirectory,
                               QString* error, qint64* pid) = 0;
};

// QProcess::startDetached.
class QtProcessStarter final : public ProcessStarter {
  public:
    bool startDetached(const QString& program, const QString& workingDirectory, QString* error,
                       qint64* pid) override;
};

// The message of a lab start that failed: the program that could not start, named, then the
// system's reason, which is `platformError` without the name of the call that failed
// ("execv: No such file or directory" gives "No such file or directory").
QString LabStartFailureText(const QString& program, const QString& platformError);

// Shows `text` in a modal box with `caption`, only an OK button and no icon; returns when the
// box is closed.
using MessageBoxFn =
    std::function<void(QWidget* parent, const QString& caption, const QString& text)>;
void ShowPlainMessage(QWidget* parent, const QString& caption, const QString& text);

// The application-wide pointer: none lets every control show its own pointer; any other value
// overrides all of them.
enum class AppPointer { None, Custom, Hourglass, Arrow };
void SetAppPointer(AppPointer pointer, const QCursor& custom);

}  // namespace orvanel
