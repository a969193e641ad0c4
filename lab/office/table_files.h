// "Desar taula...": the data table written to a file of the user's, without an office suite.
// The cells are the table's saved cells (TableCells): numbers stay numbers.
#pragma once

#include <QString>
#include <string>

#include "common/table_cell.h"

namespace orvanel {

// CSV as a Catalan spreadsheet reads it: ";" between fields, "," as decimal mark, CR LF after
// every row, UTF-8 with a byte-order mark. Numbers are written without their leading blank
// and in plain decimals; a text field holding ";", a quote or a line break is quoted.
std::string TableCsv(const TableGrid& cells);

// The content.xml of an OpenDocument spreadsheet with the table on the export's sheet: number
// cells as floats, other fields as strings with their blanks kept.
std::string TableOdsContent(const TableGrid& cells);

// Writes the table as .ods when the name ends in ".ods" (any case), else as CSV. The file is
// replaced only once it is complete; false when it could not be written.
bool SaveTable(const QString& path, const TableGrid& cells);

}  // namespace orvanel
