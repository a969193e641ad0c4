// One thread of its own for the office calls: they may wait seconds for an office to start,
// and a blocking call on the user-interface thread would stall the motion clock (and, while
// the lab owns the X11 clipboard, deadlock the office's request for it).
#pragma once

#include <QObject>
#include <QThread>
#include <atomic>
#include <functional>
#include <memory>

namespace orvanel {

class OfficeWorker {
  public:
    OfficeWorker();
    ~OfficeWorker();  // waits for the job in progress; queued jobs are dropped
    OfficeWorker(const OfficeWorker&) = delete;
    OfficeWorker& operator=(const OfficeWorker&) = delete;

    // Runs `job` on the worker thread after the jobs posted before it, then `done` with its
    // result on the thread of `context`, unless `context` is gone by then. `context` must
    // outlive the worker (its owner holds the worker).
    void post(QObject* context, std::function<bool()> job, std::function<void(bool)> done);
    // No job queued, running, or waiting to deliver its result.
    bool idle() const { return *pending_ == 0; }

  private:
    QThread thread_;
    QObject* runner_;
    std::shared_ptr<std::atomic<int>> pending_ = std::make_shared<std::atomic<int>>(0);
};

}  // namespace orvanel
