// A stand-in for a program with one running copy per display, for the tests of the single
// copy: "single_copy_probe KEY" prints "run" or "end" at once; a copy that runs stays until its
// input closes and then prints how often a later copy raised it.
#include <unistd.h>

#include <QGuiApplication>
#include <QSocketNotifier>
#include <cstdio>

#include "platform/single_instance.h"

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc != 2) return 2;
    orvanel::SingleInstance instance(QString::fromLocal8Bit(argv[1]));
    int raised = 0;
    if (instance.handOverToRunningCopy([&] { ++raised; })) {
        std::printf("end\n");
        return 0;
    }
    std::printf("run\n");
    std::fflush(stdout);
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, &app, [&] {
        char byte = 0;
        if (::read(STDIN_FILENO, &byte, 1) > 0) return;
        input.setEnabled(false);
        // Queued: a later copy that knocked before the input closed is heard first.
        QMetaObject::invokeMethod(&app, &QCoreApplication::quit, Qt::QueuedConnection);
    });
    QGuiApplication::exec();
    std::printf("raised %d\n", raised);
    return 0;
}
