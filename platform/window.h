#pragma once

#include <QWidget>

namespace orvanel {

// Maximizes a window, also where no window manager does it (a bare X server): the window is
// first given the primary screen's available area.
void ShowMaximized(QWidget* window);

}  // namespace orvanel
