// The spreadsheet export and the report commands as sequences of office calls: each stops at
// the first call the application refuses and reports failure, leaving what it obtained held.
#pragma once

#include <QString>
#include <string>

#include "common/table_formats.h"
#include "lab/captions.h"
#include "lab/office/office_suite.h"

namespace orvanel {

using captions::kFailureMessage;
using captions::kLabTitle;
using captions::kNo;
using captions::kOfficeNotAnswering;
using captions::kYes;

// The message of a failed command: kFailureMessage, and below it what is needed when the office
// suite lacks the part `missing`.
QString OfficeFailureText(OfficePart missing = OfficePart::None);
// The part of the suite that shows `file` when the desktop opens it: the slide show's, for one.
OfficePart SuitePartFor(const QString& file);

// `dir` with exactly one trailing "/" (a root folder already has it).
std::string WithTrailingSeparator(const std::string& dir);
// The lab's delivered folder (the one that holds Arxius_models, found from the lab's own
// executable, never the current directory) with one trailing "/".
std::string LabFolder();

// The user's own notes file, `documentsFolder`/Orvanel/Dades.txt: made from `shipped` on first
// use, writable by the user, and kept afterwards. Empty when it is not there and cannot be made.
QString UserNotesFile(const QString& documentsFolder, const QString& shipped);

// Whether `path` is a regular file that opens for reading: a document the office could not
// read fails the command before any office call, as the office would ask the user about it.
bool ReadableFile(const std::string& path);

// Opens the workbook and pastes `tableText` (already on the clipboard) at A1 of kExportSheet.
bool ExportTable(SpreadsheetApp& app, const std::string& workbookPath,
                 const std::string& tableText);
// Opens the worked example of a report.
bool OpenReportExample(WordProcessor& word, const std::string& documentPath);
// Opens the report form and puts `title` (already on the clipboard) at its first line.
bool OpenReportForm(WordProcessor& word, const std::string& documentPath, const std::string& title);

}  // namespace orvanel
