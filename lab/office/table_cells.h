// The cells a paste of a table's text gives: one row per CR LF line, one cell per TAB field;
// a field is a number when, without its surrounding blanks, it reads whole as a decimal
// number (the tables write " .5", "-12", " 1.5E+07"), else it stays text.
#pragma once

#include <string>
#include <vector>

#include "common/table_cell.h"

namespace orvanel {

// Rows padded with empty text cells to the widest row.
TableGrid SplitTable(const std::string& text);
bool ParseNumberField(const std::string& field, double* value);

}  // namespace orvanel
