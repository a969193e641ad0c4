#include "platform/window.h"

#include <QGuiApplication>
#include <QScreen>

namespace orvanel {

void ShowMaximized(QWidget* window) {
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        window->setGeometry(screen->availableGeometry());
    window->showMaximized();
}

}  // namespace orvanel
