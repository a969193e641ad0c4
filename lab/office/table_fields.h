// The cells of a saved table as file text: a CSV field and an OpenDocument paragraph. Any cell
// text is taken, whatever bytes it holds.
#pragma once

#include <string>

#include "lab/office/table_cells.h"

namespace orvanel {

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

}  // namespace orvanel
