// A stand-in for a program with one running copy per display, for the tests of the single
// copy: "single_copy_probe KEY LIFETIME_MS" prints "run" or "end" at once; a copy that runs
// stays for LIFETIME_MS and then prints how often a later copy raised it.
#include <QGuiApplication>
#include <QTimer>
#include <cstdio>

#include "platform/single_instance.h"

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc != 3) return 2;
    orvanel::SingleInstance instance(QString::fromLocal8Bit(argv[1]));
    int raised = 0;
    if (instance.handOverToRunningCopy([&] { ++raised; })) {
        std::printf("end\n");
        return 0;
    }
    std::printf("run\n");
    std::fflush(stdout);
    QTimer::singleShot(QString::fromLocal8Bit(argv[2]).toInt(), &app, &QCoreApplication::quit);
    QGuiApplication::exec();
    std::printf("raised %d\n", raised);
    return 0;
}
