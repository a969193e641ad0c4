// A saved table's file formats, written from its cells: CSV as a Catalan spreadsheet reads it,
// and the parts of an OpenDocument spreadsheet (its content, manifest and media type) that a zip
// archive then holds. Any cell text is taken, whatever bytes it holds.
#pragma once

#include <string>

#include "common/table_cell.h"

namespace orvanel {

// The sheet that the exports paste into and the saved workbooks hold.
inline constexpr const char* kExportSheet = "Hoja1";
// The .ods archive: "mimetype" first and stored, then "content.xml" and this manifest.
inline constexpr const char* kOdsMimeType = "application/vnd.oasis.opendocument.spreadsheet";
extern const char* const kOdsManifest;

// Shortest plain decimal that reads back as the same double ("0.5", "15000000").
std::string PlainNumber(double value);

// A field of a ";" separated file with "," as decimal mark: a number in plain decimals, a
// text as it is, quoted (quotes doubled) when it holds ";", a quote, CR or LF.
std::string CsvField(const TableCell& cell);

// The text as XML 1.0 can hold it: UTF-8 in which every character is one XML allows; a byte
// that is not UTF-8 becomes U+FFFD and a character XML does not allow (control characters other
// than TAB, LF and CR, U+FFFE, U+FFFF) is left out.
std::string XmlCharacters(const std::string& text);

// XmlCharacters with the markup characters as references; CR as "&#13;", since a parser turns
// a CR written as it is into LF.
std::string XmlEscaped(const std::string& text);

// A <text:p> paragraph of the text. Blanks an OpenDocument reader would fold (leading, trailing
// or repeated) are written as <text:s/>.
std::string TextParagraph(const std::string& text);

// CSV as a Catalan spreadsheet reads it: ";" between fields, "," as decimal mark, CR LF after
// every row, UTF-8 with a byte-order mark. Numbers are written without their leading blank
// and in plain decimals; a text field holding ";", a quote or a line break is quoted.
std::string TableCsv(const TableGrid& cells);

// The content.xml of an OpenDocument spreadsheet with the table on the export's sheet: number
// cells as floats, other fields as strings with their blanks kept.
std::string TableOdsContent(const TableGrid& cells);

}  // namespace orvanel
