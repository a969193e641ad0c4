// "Desar taula...": the data table written to a file of the user's, without an office suite.
// The cells are the table's saved cells (TableCells): numbers stay numbers.
#pragma once

#include <QString>
#include <string>

#include "common/table_formats.h"

namespace orvanel {

// How a save ended. A failure may carry the reason to show the user; without one it is shown
// as any other failed command.
struct TableSave {
    bool saved = false;
    // What to tell the user: the file and the system's reason, or the rule that refused it.
    QString refusal;
    explicit operator bool() const { return saved; }
};

// Writes the table as .ods when the name ends in ".ods" (any case), else as CSV. The new file
// is written beside the name and renamed over it once complete and on disk, so the old file
// stays whole on any failure and a link at the name is replaced, never followed. In a shared
// folder (sticky), a name that belongs to another user is refused with a reason.
TableSave SaveTable(const QString& path, const TableGrid& cells);

}  // namespace orvanel
