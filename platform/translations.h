// Qt's own texts (the buttons of message boxes, the file dialog, the context menus of text
// boxes) in Catalan, like every text of the programs, whatever the user's locale.
#pragma once

namespace orvanel {

// Installs Qt's Catalan translations on the running application; false when they are not
// installed on this machine (Qt's English texts stay).
bool InstallCatalanQtTexts();

}  // namespace orvanel
