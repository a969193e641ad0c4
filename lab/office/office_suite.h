// The office applications as the lab's documents commands use them. Each call mirrors one
// operation of the spreadsheet or word-processor automation the commands are written against,
// and reports whether the application carried it out; references the calls obtain are held
// inside the implementation until released. Calls may block (an office may first have to
// start), so the lab makes them off its user-interface thread, one at a time.
#pragma once

#include <cstdint>
#include <string>

namespace orvanel {

// The parts of the office suite the documents commands need; None: no part.
enum class OfficePart { None, Spreadsheet, WordProcessor, Presentation };

class SpreadsheetApp {
  public:
    virtual ~SpreadsheetApp() = default;
    // Drops the application, workbook and sheet held from the previous export.
    virtual void release() = 0;
    // Reaches the application, starting it when none runs.
    virtual bool application() = 0;
    // Opens the workbook (absolute path); the application's result is not kept.
    virtual bool openWorkbook(const std::string& path) = 0;
    // Holds the application's active workbook.
    virtual bool activeWorkbook() = 0;
    // Holds the sheet of that workbook with the given name.
    virtual bool sheet(const std::string& name) = 0;
    virtual bool setVisible(bool visible) = 0;
    virtual bool setDisplayFullScreen(bool fullScreen) = 0;
    // Makes the held sheet the active one.
    virtual bool activateSheet() = 0;
    virtual bool selectRange(const std::string& cell) = 0;
    // Pastes the clipboard's text (given here: the lab wrote it) into the active sheet with
    // its top-left corner at the selection: one cell per TAB field, one row per line.
    virtual bool paste(const std::string& text) = 0;
    // Unblocks and refuses any call in progress or to come; used when the lab ends.
    virtual void cancel() {}
};

class WordProcessor {
  public:
    virtual ~WordProcessor() = default;
    // A new application object; the previous one is released by the assignment.
    virtual bool createApplication() = 0;
    virtual bool openDocument(const std::string& path) = 0;
    virtual bool setVisible(bool visible) = 0;
    // Holds the application's selection.
    virtual bool selection() = 0;
    // Moves the held selection: what = 3 goes to line `count`.
    virtual bool goTo(std::int32_t what, std::int16_t count) = 0;
    // Inserts the clipboard's text (given here) at the held selection.
    virtual bool paste(const std::string& text) = 0;
    virtual void releaseApplication() = 0;
    virtual void cancel() {}
};

}  // namespace orvanel
