#include "platform/GuiThread.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QPointer>
#include <QThread>

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>

namespace GuiThread {
namespace {

// One send on its way: queued for the receiver's thread, run there once (by the event loop or by a thread
// serving sends while it waits), or given up unrun.
struct PendingSend {
    enum class State { Waiting, Running, Finished };

    std::function<void()> call;
    QPointer<QObject> receiver;
    QThread* thread = nullptr;
    State state = State::Waiting;
};

// Every send waiting or running, and the shutdown flag. Sends are rare next to posts, so one lock serves all.
struct SendTable {
    std::mutex mutex;
    std::condition_variable finished; // a send finished or was given up
    std::condition_variable arrived;  // a send was queued, or a server was woken
    std::deque<std::shared_ptr<PendingSend>> pending;
    unsigned wakeCount = 0;
    bool shutDown = false;
};

SendTable& Table() {
    static SendTable table;
    return table;
}

// Called with the lock held.
void Finish(SendTable& table, PendingSend& send) {
    send.state = PendingSend::State::Finished;
    send.call = nullptr;
    std::erase_if(table.pending, [&send](const std::shared_ptr<PendingSend>& entry) { return entry.get() == &send; });
    table.finished.notify_all();
}

// Runs the send on its receiver's thread unless someone else has run it or it was given up; a send whose
// receiver is gone is given up.
void RunOnce(PendingSend& send) {
    SendTable& table = Table();
    {
        std::lock_guard lock(table.mutex);
        if (send.state != PendingSend::State::Waiting)
            return;
        if (send.receiver.isNull()) {
            Finish(table, send);
            return;
        }
        send.state = PendingSend::State::Running;
    }
    // The call catches what it throws (see Send).
    send.call();
    std::lock_guard lock(table.mutex);
    Finish(table, send);
}

// The queued event's part of a send: runs it when the event is delivered, and gives it up when the event is
// discarded unrun (the receiver or its thread's event queue went away).
class QueuedRun {
public:
    explicit QueuedRun(std::shared_ptr<PendingSend> send) : m_send(std::move(send)) {}
    ~QueuedRun() {
        SendTable& table = Table();
        std::lock_guard lock(table.mutex);
        if (m_send->state == PendingSend::State::Waiting)
            Finish(table, *m_send);
    }
    QueuedRun(const QueuedRun&) = delete;
    QueuedRun& operator=(const QueuedRun&) = delete;

    void Run() { RunOnce(*m_send); }

private:
    std::shared_ptr<PendingSend> m_send;
};

std::shared_ptr<PendingSend> TakeSendFor(QThread* thread) {
    SendTable& table = Table();
    std::lock_guard lock(table.mutex);
    const auto found = std::ranges::find_if(table.pending, [thread](const std::shared_ptr<PendingSend>& send) {
        return send->thread == thread && send->state == PendingSend::State::Waiting;
    });
    return found == table.pending.end() ? nullptr : *found;
}

} // namespace

QObject* Anchor() {
    return QCoreApplication::instance();
}

bool IsCurrent() {
    return Detail::RunsHere(Anchor());
}

void Shutdown() {
    SendTable& table = Table();
    std::lock_guard lock(table.mutex);
    table.shutDown = true;
    // A send already running finishes; the waiting ones are given up, since their callers return now.
    std::vector<std::shared_ptr<PendingSend>> waiting;
    for (const std::shared_ptr<PendingSend>& send : table.pending)
        if (send->state == PendingSend::State::Waiting)
            waiting.push_back(send);
    for (const std::shared_ptr<PendingSend>& send : waiting)
        Finish(table, *send);
    table.arrived.notify_all();
}

bool IsShutDown() {
    SendTable& table = Table();
    std::lock_guard lock(table.mutex);
    return table.shutDown;
}

void ServeSendsUntil(const std::function<bool()>& done) {
    SendTable& table = Table();
    QThread* const here = QThread::currentThread();
    for (;;) {
        while (const std::shared_ptr<PendingSend> send = TakeSendFor(here))
            RunOnce(*send);
        unsigned seenWakes = 0;
        {
            std::lock_guard lock(table.mutex);
            seenWakes = table.wakeCount;
        }
        if (done())
            return;
        std::unique_lock lock(table.mutex);
        table.arrived.wait(lock, [&] {
            return table.wakeCount != seenWakes ||
                   std::ranges::any_of(table.pending, [here](const std::shared_ptr<PendingSend>& send) {
                       return send->thread == here && send->state == PendingSend::State::Waiting;
                   });
        });
    }
}

void WakeServers() {
    SendTable& table = Table();
    {
        std::lock_guard lock(table.mutex);
        ++table.wakeCount;
        table.arrived.notify_all();
    }
    // And the GUI thread waiting in its event loop (InputFreeWait).
    if (const QCoreApplication* app = QCoreApplication::instance())
        if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance(app->thread()))
            dispatcher->wakeUp();
}

namespace Detail {

bool RunsHere(const QObject* receiver) {
    if (receiver == nullptr)
        return !IsShutDown();
    return receiver->thread() == QThread::currentThread();
}

void RunBlocking(QObject* receiver, std::function<void()> call) {
    SendTable& table = Table();
    auto send = std::make_shared<PendingSend>();
    send->call = std::move(call);
    {
        std::lock_guard lock(table.mutex);
        if (table.shutDown || receiver == nullptr)
            return;
        send->receiver = receiver;
        send->thread = receiver->thread();
        table.pending.push_back(send);
        table.arrived.notify_all();
    }
    auto run = std::make_shared<QueuedRun>(send);
    QMetaObject::invokeMethod(
        receiver, [run] { run->Run(); }, Qt::QueuedConnection);
    run.reset();
    std::unique_lock lock(table.mutex);
    table.finished.wait(lock, [&send] { return send->state == PendingSend::State::Finished; });
}

int PendingSends() {
    SendTable& table = Table();
    std::lock_guard lock(table.mutex);
    return static_cast<int>(table.pending.size());
}

void Reopen() {
    SendTable& table = Table();
    std::lock_guard lock(table.mutex);
    table.shutDown = false;
}

} // namespace Detail
} // namespace GuiThread
