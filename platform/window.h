#pragma once

#include <QMenuBar>
#include <QWidget>

namespace orvanel {

// Maximizes a window, also where no window manager does it (a bare X server): the window is
// first given the primary screen's available area.
void ShowMaximized(QWidget* window);

// Shows a window, brings it to the front and gives it the keyboard, as a menu item that opens an
// already open window must.
void ShowInFront(QWidget* window);

// Gives a menu bar the application's regular font, the one its drop-down menus show, whatever
// font its window sets for the window's own controls.
void UseMenuFont(QMenuBar* bar);

}  // namespace orvanel
