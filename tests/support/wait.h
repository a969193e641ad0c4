// Waiting in tests for what events bring about: never for a fixed time, and never asserting how
// long it took (speed is measured in the benchmarks).
#pragma once

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTimer>
#include <functional>

namespace orvanel::testing {

// Long enough for a loaded machine or a sanitizer build; reached only when the event never
// comes, so it costs a passing test nothing.
inline constexpr int kEventDeadlineMs = 30000;

// Processes events until `holds` is true (then true) or the deadline passes (then false).
inline bool WaitUntil(const std::function<bool()>& holds, int deadlineMs = kEventDeadlineMs) {
    const QDeadlineTimer deadline(deadlineMs);
    // Wakes the wait for events below, so the condition and the deadline are looked at often.
    QTimer wake;
    wake.start(20);
    while (!holds()) {
        if (deadline.hasExpired()) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
    return true;
}

}  // namespace orvanel::testing
