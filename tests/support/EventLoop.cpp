#include "tests/support/EventLoop.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>
#include <QTimer>
#include <atomic>
#include <thread>

bool ProcessEventsUntil(const std::function<bool()>& done, std::chrono::milliseconds limit) {
    const QDeadlineTimer deadline(limit);
    // Wakes the loop for conditions that change without an event (a flag set by another thread).
    QTimer tick;
    tick.start(1);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
    return true;
}

bool RunUntilIdle(std::chrono::milliseconds limit) {
    // Connected after the program's own idle work, so it runs after that.
    bool idle = false;
    const QMetaObject::Connection waiting = QObject::connect(
        QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, [&] { idle = true; });
    const bool reached = ProcessEventsUntil([&] { return idle; }, limit);
    QObject::disconnect(waiting);
    return reached;
}

bool RunOnWorker(const std::function<void()>& work, std::chrono::milliseconds limit) {
    std::atomic<bool> done{false};
    std::thread worker([&] {
        work();
        done = true;
    });
    const bool finished = ProcessEventsUntil([&] { return done.load(); }, limit);
    worker.join();
    return finished;
}

bool OnGuiThread() {
    return QThread::currentThread() == QCoreApplication::instance()->thread();
}
