#include "platform/window.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>

namespace orvanel {

void ShowMaximized(QWidget* window) {
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        window->setGeometry(screen->availableGeometry());
    window->showMaximized();
}

void ShowInFront(QWidget* window) {
    window->show();
    window->raise();
    window->activateWindow();
}

void UseMenuFont(QMenuBar* bar) {
    // Every property set here, so none of the window's font reaches the bar.
    QFont font = QApplication::font(bar);
    font.setResolveMask(QFont::AllPropertiesResolved);
    bar->setFont(font);
}

}  // namespace orvanel
