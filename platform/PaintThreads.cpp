#include "platform/PaintThreads.h"

#include <QAccessible>
#include <QSemaphore>
#include <QThreadPool>
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <memory>
#include <sched.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr std::size_t kHolderStack = 64 * 1024;

// A child that holds a place until the pipe `ends` points to is closed. It shares the caller's memory, so it
// starts as cheaply as a thread, and it asks the kernel only.
int HoldPlace(void* ends) {
    const int* pipe = static_cast<const int*>(ends);
    char byte = 0;
    ::syscall(SYS_close, pipe[1]);
    ::syscall(SYS_read, pipe[0], &byte, 1);
    return 0;
}

// How many more tasks (threads or processes) the user could have at once now, up to `most`: that many children
// are started, each while the others still live, then ended and waited for, so their places are free again when
// this returns. A thread that ended would give its place back only some time after its join.
int FreeTaskPlaces(int most) {
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0)
        return 0;
    std::vector<char> stacks(std::size_t(most) * kHolderStack);
    // The children start with every signal blocked: no handler of the caller's ever runs on their stacks.
    sigset_t all;
    sigset_t callers;
    ::sigfillset(&all);
    ::pthread_sigmask(SIG_SETMASK, &all, &callers);
    std::vector<pid_t> children;
    while (int(children.size()) < most) {
        char* const top = stacks.data() + (children.size() + 1) * kHolderStack;
        const pid_t child = ::clone(&HoldPlace, top, CLONE_VM | SIGCHLD, ends);
        if (child < 0)
            break;
        children.push_back(child);
    }
    ::pthread_sigmask(SIG_SETMASK, &callers, nullptr);
    ::close(ends[0]);
    ::close(ends[1]);
    for (const pid_t child : children)
        while (::waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
        }
    return int(children.size());
}

QtMessageHandler g_previousHandler = nullptr;
thread_local bool t_noting = false;
thread_local bool t_warned = false;

void NoteMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (t_noting && (type == QtWarningMsg || type == QtCriticalMsg))
        t_warned = true;
    if (const QtMessageHandler previous = g_previousHandler)
        previous(type, context, message);
}

// While it lives, notes whether Qt warns on this thread: QThread::start warns (as a critical message) on the
// starting thread exactly when its thread does not start. Every message still reaches the handler in place before.
class StartWarnings {
public:
    StartWarnings() {
        t_noting = true;
        t_warned = false;
        g_previousHandler = qInstallMessageHandler(&NoteMessage);
    }
    ~StartWarnings() {
        qInstallMessageHandler(g_previousHandler);
        t_noting = false;
    }
    StartWarnings(const StartWarnings&) = delete;
    StartWarnings& operator=(const StartWarnings&) = delete;

    bool Seen() const { return t_warned; }
};

} // namespace

bool StartPaintThreads() {
    // Qt starts a few threads of its own only when first needed and, as the pool does, waits for good for one that
    // could not start: the D-Bus connection of the accessibility bridge (on X11) comes with the first question
    // whether accessibility is active, which the first widgets ask. It comes now, while a place is free for it, and
    // the pool's threads are counted after it.
    if (FreeTaskPlaces(1) == 0)
        return false;
    QAccessible::isActive();
    QThreadPool& pool = *QThreadPool::globalInstance();
    const int wanted = pool.maxThreadCount();
    const int places = FreeTaskPlaces(wanted + 1);
    if (places == 0)
        return false;
    const int threads = std::clamp(places - 1, 1, wanted);
    pool.setExpiryTimeout(-1);
    pool.setMaxThreadCount(threads);
    // Each thread is held until all are started, so that every start makes a new one.
    const auto held = std::make_shared<QSemaphore>();
    const StartWarnings warnings;
    for (int started = 0; started < threads; ++started) {
        pool.start([held] { held->acquire(); });
        if (warnings.Seen())
            return false;
    }
    held->release(threads);
    return true;
}
