// One cell of a table as a spreadsheet holds it: a number, or the text as written.
#pragma once

#include <string>
#include <vector>

namespace orvanel {

struct TableCell {
    bool isNumber = false;
    double number = 0;
    std::string text;  // the field as written
};

// Rows of cells, all of one width.
using TableGrid = std::vector<std::vector<TableCell>>;

}  // namespace orvanel
