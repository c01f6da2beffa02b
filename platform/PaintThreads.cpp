#include "platform/PaintThreads.h"

#include "platform/TaskPlaces.h"

#include <QAccessible>
#include <QThreadPool>

namespace {

// The tasks the program runs at most beside the pool's threads: its own thread; Qt's reader of the X server's
// events and the accessibility bridge's D-Bus connection; a build's compile thread, the tool runner's two threads
// and the toolchain's three processes (gcc, collect2 under it, ld under that); a PLC link's worker and the
// monitor's.
constexpr int kProgramTasks = 11;
// No limit binds that leaves room for this many times what the program runs at most, the pool as Qt sets it
// included: the user's other programs may take more meanwhile.
constexpr int kFarAbove = 4;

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
    QThreadPool& pool = *QThreadPool::globalInstance();
    const int plenty = kFarAbove * (kProgramTasks + pool.maxThreadCount());
    const int places = FreeTaskPlaces(plenty);
    if (places == plenty)
        return true;
    // Qt starts a few threads of its own only when first needed and, as the pool does, waits for good for one that
    // could not start: the D-Bus connection of the accessibility bridge (on X11) comes with the first question
    // whether accessibility is active, which the first widgets ask. It comes now, while a place is free for it.
    if (places == 0)
        return false;
    QAccessible::isActive();
    pool.setExpiryTimeout(-1);
    pool.setMaxThreadCount(1);
    const StartWarnings warnings;
    pool.start([] {});
    return !warnings.Seen();
}
