// The line protocol between the lab and its office helper program: one request or reply per
// line, fields separated by TAB, with backslash, TAB, CR and LF escaped inside fields. A reply
// is "ok" followed by its values, or "error" and a description.
#pragma once

#include <string>
#include <vector>

namespace orvanel {

std::string EncodeLine(const std::vector<std::string>& fields);
// `line` without its LF.
std::vector<std::string> DecodeLine(const std::string& line);

}  // namespace orvanel
