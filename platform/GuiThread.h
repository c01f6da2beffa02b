#pragma once
#include <QMetaObject>
#include <QObject>
#include <exception>
#include <functional>
#include <optional>
#include <type_traits>
#include <utility>

// Calls into the GUI thread from anywhere: Post queues a call and returns at once, Send runs a call there and
// waits for its result. A call bound to a receiver is dropped when the receiver is gone before it runs.
// A receiver's thread must run an event loop, or serve the sends while it waits (ServeSendsUntil). Without an
// application object there is no GUI thread and calls run at once on the caller's thread.
namespace GuiThread {

// The object whose thread is the GUI thread (the application), or null when there is none.
QObject* Anchor();
bool IsCurrent();

// Ends the sends for good once the event loop has ended: a send waiting then returns at once without its call
// running, and so does every later send from another thread. The program calls it after its event loop, before
// it waits for its workers.
void Shutdown();
bool IsShutDown();

// For a thread that waits for a worker instead of running its event loop (the GUI thread closing during a
// build or a transfer): runs the sends addressed to this thread until `done` holds. `done` is asked again after
// every send served and whenever WakeServers() is called, so whatever it waits for must call WakeServers().
void ServeSendsUntil(const std::function<bool()>& done);
void WakeServers();

namespace Detail {
// Runs `call` on the receiver's thread and waits; the call is skipped when the receiver or its thread's event
// queue goes away first, or when the sends are shut down before it starts.
void RunBlocking(QObject* receiver, std::function<void()> call);
bool RunsHere(const QObject* receiver);
// Sends waiting for their call to run. For tests.
int PendingSends();
// Opens the sends again after Shutdown. For tests, which shut down within a running application.
void Reopen();
} // namespace Detail

// Queues `call` for the receiver's thread. Whatever the call needs must be captured by value: it runs later,
// when the caller's buffers may have changed.
template <class F> void Post(QObject* receiver, F call) {
    if (receiver == nullptr) {
        call();
        return;
    }
    QMetaObject::invokeMethod(receiver, std::move(call), Qt::QueuedConnection);
}

template <class F> void Post(F call) {
    Post(Anchor(), std::move(call));
}

// Runs `call` on the receiver's thread and returns its result; directly when already there, so the GUI thread
// never waits for itself. An exception of the call reaches the caller. When the call cannot run (receiver gone,
// sends shut down), the result is value-initialised.
template <class F> std::invoke_result_t<F&> Send(QObject* receiver, F&& call) {
    using Result = std::invoke_result_t<F&>;
    if (Detail::RunsHere(receiver))
        return call();
    std::exception_ptr error;
    if constexpr (std::is_void_v<Result>) {
        Detail::RunBlocking(receiver, [&] {
            try {
                call();
            } catch (...) {
                error = std::current_exception();
            }
        });
        if (error)
            std::rethrow_exception(error);
    } else {
        std::optional<Result> result;
        Detail::RunBlocking(receiver, [&] {
            try {
                result.emplace(call());
            } catch (...) {
                error = std::current_exception();
            }
        });
        if (error)
            std::rethrow_exception(error);
        return result ? std::move(*result) : Result{};
    }
}

template <class F> std::invoke_result_t<F&> Send(F&& call) {
    return Send(Anchor(), std::forward<F>(call));
}

} // namespace GuiThread
