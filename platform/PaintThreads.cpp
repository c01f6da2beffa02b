#include "platform/PaintThreads.h"

#include "platform/TaskPlaces.h"

#include <QAccessible>
#include <QSemaphore>
#include <QThreadPool>
#include <memory>

namespace {

// The tasks the program runs at most beside the pool's threads: its own thread; Qt's reader of the X server's
// events and the accessibility bridge's D-Bus connection; a build's compile thread, the tool runner's two threads
// and the toolchain's three processes (gcc, collect2 under it, ld under that); a PLC link's worker and the
// monitor's.
constexpr int kProgramTasks = 11;
// No limit binds that leaves room for this many times what the program runs at most, the pool as Qt sets it
// included: the user's other programs may take more meanwhile.
constexpr int kFarAbove = 4;

PaintThreadsRefusal g_refuse = nullptr;
bool g_boxCanShow = false;
QtMessageHandler g_previousHandler = nullptr;

void RefuseOnFailedStart(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (const QtMessageHandler previous = g_previousHandler)
        previous(type, context, message);
    if (message.startsWith(QLatin1String("QThread::start:")))
        g_refuse(g_boxCanShow);
}

// While it lives, a thread that Qt could not start ends the program through the refusal: QThread::start says so
// only in a message, on the starting thread, and whoever asked for the thread (the pool, the D-Bus connection)
// then waits for it for good. Every message still reaches the handler in place before.
class FailedStartsRefuse {
public:
    explicit FailedStartsRefuse(PaintThreadsRefusal refuse) {
        g_refuse = refuse;
        g_boxCanShow = false;
        g_previousHandler = qInstallMessageHandler(&RefuseOnFailedStart);
    }
    ~FailedStartsRefuse() { qInstallMessageHandler(g_previousHandler); }
    FailedStartsRefuse(const FailedStartsRefuse&) = delete;
    FailedStartsRefuse& operator=(const FailedStartsRefuse&) = delete;

    // From now on a message box would start no thread.
    void AllowBox() { g_boxCanShow = true; }
};

} // namespace

void StartPaintThreads(PaintThreadsRefusal refuse) {
    QThreadPool& pool = *QThreadPool::globalInstance();
    const int wanted = pool.maxThreadCount();
    const int plenty = kFarAbove * (kProgramTasks + wanted);
    const int places = FreeTaskPlaces(plenty);
    if (places == 0)
        refuse(false);
    const int threads = places == plenty ? wanted : 1;
    pool.setExpiryTimeout(-1);
    pool.setMaxThreadCount(threads);
    FailedStartsRefuse failedStarts(refuse);
    // Each thread is held until all are started, so that every start makes a new one.
    const auto held = std::make_shared<QSemaphore>();
    const auto hold = [held] { held->acquire(); };
    pool.start(hold);
    // The first question whether accessibility is active brings the bridge and its D-Bus connection.
    QAccessible::isActive();
    failedStarts.AllowBox();
    for (int started = 1; started < threads; ++started)
        pool.start(hold);
    held->release(threads);
}
