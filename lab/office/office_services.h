// What the documents commands reach outside the lab: the office applications, the clipboard,
// the shell and the message box. The lab gets the real ones; tests replace any of them.
#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "lab/office/office_suite.h"
#include "lab/office/office_worker.h"
#include "platform/single_instance.h"

class QWidget;

namespace orvanel {

// The student's answer when the lab is left with a table that was neither saved nor exported.
enum class LeaveAnswer { Save, LeaveWithoutSaving, Cancel };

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
    // A question answered with kYes (true) or kNo.
    std::function<bool(QWidget* owner, const QString& text)> ask;
    // Whether the office did not answer the last call in time; null: it always answers.
    std::function<bool()> officeUnanswered;
    // Ends that office, so the next call starts a new one; runs on the office worker.
    std::function<bool()> endUnansweredOffice;
    // PDF guides show in the lab's own window; else they go to the desktop's program as every
    // other document does.
    bool guidesInOwnWindow = false;
    // The part of the suite the last office call found not installed; null: none ever is.
    std::function<OfficePart()> officeMissing;
    // Whether the office suite is there and lacks the part; runs on the office worker (it may
    // start an office to ask); null: it never does.
    std::function<bool(OfficePart part)> officeLacks;
    // Where the user's own copies of documents go (the notes file's).
    QString documentsFolder;
    // The path the user chose to save a table to (.ods or .csv), or empty when cancelled.
    std::function<QString(QWidget* owner, const QString& startFolder)> chooseSaveFile;
    // Whether to save the table before leaving, leave without saving it, or stay.
    std::function<LeaveAnswer(QWidget* owner)> askSaveBeforeLeaving;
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
// program for a file, and message boxes.
OfficeServices DefaultOfficeServices();

// The office of the session on `display`. Offices of the same user in other sessions (another
// seat, a remote desktop) must never meet: each has a pipe named after its session and a
// profile of its own, since an office started on a profile already in use hands its documents
// to the office running there, on that one's screen.
struct SessionOffice {
    std::string pipe;
    std::string pipeNote;  // remembers the name in use when another user took `pipe`
    std::string profile;   // a file URL; empty: the user's own
    // The helper's arguments for them.
    std::vector<std::string> helperArguments() const;
};
// Pipe name and both files in the private runtime folder; without one, the user's own profile
// and nothing remembered.
SessionOffice SessionOfficeFor(const QString& display = CurrentDisplayName());

// The system clipboard, written and read back.
bool SetSystemClipboardText(const QString& text);
void ShowFailureBox(QWidget* owner, const QString& text);
// A box with the question and the buttons kYes and kNo; true for kYes.
bool AskYesNo(QWidget* owner, const QString& text);
// The desktop's own save dialog, OpenDocument spreadsheet or CSV; a name without either ending
// gets the one of the chosen type.
QString ChooseTableFile(QWidget* owner, const QString& startFolder);
// The question before leaving with an unsaved table: three buttons, each with its key, "Desar"
// the default and Esc the cancel.
LeaveAnswer AskSaveBeforeLeaving(QWidget* owner);
// The name as typed when it ends in ".ods" or ".csv" (any case), else with the chosen type's.
QString WithTableEnding(const QString& path, bool csvChosen);

}  // namespace orvanel
