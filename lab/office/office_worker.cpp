#include "lab/office/office_worker.h"

namespace orvanel {

OfficeWorker::OfficeWorker() : runner_(new QObject) {
    thread_.setObjectName(QStringLiteral("office"));
    runner_->moveToThread(&thread_);
    thread_.start();
}

OfficeWorker::~OfficeWorker() {
    thread_.quit();
    thread_.wait();
    delete runner_;
}

void OfficeWorker::post(QObject* context, std::function<bool()> job,
                        std::function<void(bool)> done) {
    ++*pending_;
    QMetaObject::invokeMethod(
        runner_,
        [context, pending = pending_, job = std::move(job), done = std::move(done)] {
            const bool ok = job();
            // Delivered as an event of `context`: dropped with it if it is deleted first.
            QMetaObject::invokeMethod(
                context,
                [pending, done, ok] {
                    --*pending;
                    done(ok);
                },
                Qt::QueuedConnection);
        },
        Qt::QueuedConnection);
}

}  // namespace orvanel
