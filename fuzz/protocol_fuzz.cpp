// The office helper's line protocol: any line decodes, its fields encode into one line that
// decodes to the same fields; any fields survive the round trip; any table text splits into
// rows of one width whose number cells are finite. Runs in the locale of the environment.

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "fuzz/fuzz_locale.h"
#include "lab/office/helper_protocol.h"
#include "lab/office/table_cells.h"

namespace {

void Check(bool ok, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "broken: %s\n", what);
    std::abort();
}

void CheckRoundTrip(const std::vector<std::string>& fields) {
    const std::string line = orvanel::EncodeLine(fields);
    Check(!line.empty() && line.back() == '\n', "line without its end");
    Check(line.find_first_of("\r\n") == line.size() - 1, "raw CR or LF inside a line");
    Check(orvanel::DecodeLine(line.substr(0, line.size() - 1)) == fields, "round trip");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    orvanel::fuzzing::UseLocaleOfEnvironment();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);

    const std::vector<std::string> decoded = orvanel::DecodeLine(text);
    Check(!decoded.empty(), "a line of no fields");
    CheckRoundTrip(decoded);

    // The same bytes as fields of their own, split at NUL: any byte may be in a field.
    std::vector<std::string> fields(1);
    for (const char c : text) {
        if (c == '\0')
            fields.emplace_back();
        else
            fields.back() += c;
    }
    CheckRoundTrip(fields);

    const auto rows = orvanel::SplitTable(text);
    for (const auto& row : rows) {
        Check(row.size() == rows.front().size(), "rows of different widths");
        for (const auto& cell : row) {
            Check(cell.text.find('\t') == std::string::npos, "a TAB inside a cell");
            if (cell.isNumber) Check(std::isfinite(cell.number), "a number cell not finite");
        }
    }
    return 0;
}
