// The help window's text: one section per menu, in the order of the menu bar.
#pragma once

#include <QString>

namespace orvanel {

// Every line ends with CR LF; no line is longer than 50 characters.
QString HelpText();

}  // namespace orvanel
