#include "lab/office/table_cells.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace orvanel {

namespace {

// Moves i past the digits from i up to end; true when there was one.
bool SkipDigits(const std::string& field, std::size_t& i, std::size_t end) {
    const std::size_t start = i;
    while (i < end && std::isdigit(static_cast<unsigned char>(field[i]))) ++i;
    return i > start;
}

// Whether field[begin, end) is a number in plain decimal notation: no "inf", "nan" or
// hexadecimal.
bool IsPlainDecimal(const std::string& field, std::size_t begin, std::size_t end) {
    std::size_t i = begin;
    if (field[i] == '+' || field[i] == '-') ++i;
    bool digits = SkipDigits(field, i, end);
    if (i < end && field[i] == '.') {
        ++i;
        digits = SkipDigits(field, i, end) || digits;
    }
    if (!digits) return false;
    if (i < end && (field[i] == 'e' || field[i] == 'E')) {
        ++i;
        if (i < end && (field[i] == '+' || field[i] == '-')) ++i;
        if (!SkipDigits(field, i, end)) return false;
    }
    return i == end;
}

}  // namespace

bool ParseNumberField(const std::string& field, double* value) {
    const std::size_t begin = field.find_first_not_of(' ');
    if (begin == std::string::npos) return false;
    const std::size_t end = field.find_last_not_of(' ') + 1;
    if (!IsPlainDecimal(field, begin, end)) return false;
    double parsed = 0;
    // from_chars takes no leading "+".
    const char* first = field.data() + (field[begin] == '+' ? begin + 1 : begin);
    const auto result = std::from_chars(first, field.data() + end, parsed);
    if (result.ec != std::errc() || result.ptr != field.data() + end) return false;
    *value = parsed;
    return true;
}

TableGrid SplitTable(const std::string& text) {
    TableGrid rows;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t lineEnd = text.find("\r\n", start);
        const std::size_t next = lineEnd == std::string::npos ? text.size() : lineEnd + 2;
        if (lineEnd == std::string::npos) lineEnd = text.size();
        const std::string line = text.substr(start, lineEnd - start);
        std::vector<TableCell> row;
        std::size_t fieldStart = 0;
        while (true) {
            const std::size_t tab = line.find('\t', fieldStart);
            TableCell cell;
            cell.text = line.substr(
                fieldStart, tab == std::string::npos ? std::string::npos : tab - fieldStart);
            cell.isNumber = ParseNumberField(cell.text, &cell.number);
            row.push_back(std::move(cell));
            if (tab == std::string::npos) break;
            fieldStart = tab + 1;
        }
        rows.push_back(std::move(row));
        start = next;
    }
    std::size_t width = 0;
    for (const auto& row : rows) width = std::max(width, row.size());
    for (auto& row : rows) row.resize(width);
    return rows;
}

}  // namespace orvanel
