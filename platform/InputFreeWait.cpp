#include "platform/InputFreeWait.h"

#include "platform/GuiThread.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>
#include <thread>

namespace InputFreeWait {

void Until(const std::function<bool()>& done) {
    if (QCoreApplication::instance() == nullptr) {
        GuiThread::ServeSendsUntil(done);
        return;
    }
    // A wake between the check and the wait is not lost: the dispatcher keeps it for its next wait.
    while (!done())
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::WaitForMoreEvents);
}

void For(std::chrono::milliseconds time) {
    if (QCoreApplication::instance() == nullptr) {
        std::this_thread::sleep_for(time);
        return;
    }
    const QDeadlineTimer deadline(time);
    // Its expiry ends the wait for events.
    QTimer end;
    end.setSingleShot(true);
    end.start(time);
    Until([&deadline] { return deadline.hasExpired(); });
}

} // namespace InputFreeWait
