// What the documents commands reach outside the lab: the office applications, the clipboard,
// the shell and the message box. The lab gets the real ones; tests replace any of them.
#pragma once

#include <QString>
#include <functional>
#include <memory>

#include "lab/office/office_suite.h"
#include "lab/office/office_worker.h"

class QWidget;

namespace orvanel {

struct OfficeServices {
    std::shared_ptr<SpreadsheetApp> spreadsheet;
    std::shared_ptr<WordProcessor> wordProcessor;
    // Clears the clipboard and puts the text on it; false when it did not take it.
    std::function<bool(const QString& text)> setClipboardText;
    // Whether a program of the desktop opens the file (relative to the current directory, or
    // absolute); may take a while, so it runs on the office worker.
    std::function<bool(const QString& path)> shellCanOpen;
    // Opens the file with that program; runs on the user-interface thread.
    std::function<bool(const QString& path)> shellOpen;
    std::function<void(QWidget* owner, const QString& text)> showMessage;
    // PDF guides show in the lab's own window; else they go to the desktop's program as every
    // other document does.
    bool guidesInOwnWindow = false;
    // Where the user's own copies of documents go (the notes file's).
    QString documentsFolder;
    // The path the user chose to save a table to (.ods or .csv), or empty when cancelled.
    std::function<QString(QWidget* owner, const QString& startFolder)> chooseSaveFile;
    std::shared_ptr<OfficeWorker> worker;
};

// Holds the services for the lab's lifetime. Ending it first refuses the office calls still
// to come and unblocks the one in progress, so the lab ends at once.
class OfficeSession {
  public:
    explicit OfficeSession(OfficeServices services) : services(std::move(services)) {}
    ~OfficeSession();
    OfficeSession(const OfficeSession&) = delete;
    OfficeSession& operator=(const OfficeSession&) = delete;
    OfficeServices services;
    // Busy pointers set for jobs whose end has not been reported; restored with the session.
    int busyPointers = 0;
};

// LibreOffice through the helper program beside the lab, the system clipboard, the desktop's
// program for a file, and a message box with only an OK button.
OfficeServices DefaultOfficeServices();

// The system clipboard, written and read back.
bool SetSystemClipboardText(const QString& text);
void ShowFailureBox(QWidget* owner, const QString& text);
// The desktop's own save dialog, OpenDocument spreadsheet or CSV; a name without either ending
// gets the one of the chosen type.
QString ChooseTableFile(QWidget* owner, const QString& startFolder);
// The name as typed when it ends in ".ods" or ".csv" (any case), else with the chosen type's.
QString WithTableEnding(const QString& path, bool csvChosen);

}  // namespace orvanel
