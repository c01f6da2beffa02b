/*
 * Keeps one process-wide handler behind a mutex and reports to it, or logs, link calls made on the
 * GUI thread.
 */
#include "comm/LinkThreadCheck.h"

#include "platform/GuiThread.h"

#include <QCoreApplication>
#include <QtGlobal>
#include <mutex>

namespace {

std::mutex g_mutex;
LinkThreadCheck::Handler g_handler;

// Returns a copy so the handler runs outside the lock, and a handler that installs another does
// not deadlock.
LinkThreadCheck::Handler Installed() {
    std::lock_guard lock(g_mutex);
    return g_handler;
}

LinkThreadCheck::Handler Exchange(LinkThreadCheck::Handler handler) {
    std::lock_guard lock(g_mutex);
    std::swap(g_handler, handler);
    return handler;
}

} // namespace

namespace LinkThreadCheck {

void Check(const char* call) {
    const QCoreApplication* application = QCoreApplication::instance();
    // Without an application object there is no GUI thread to guard.
    if (application == nullptr || !GuiThread::IsCurrent())
        return;
    if (const Handler handler = Installed()) {
        handler(call);
        return;
    }
    // With no handler, only a GUI application warns; a console program calling on its main thread
    // stays silent.
    if (application->inherits("QGuiApplication"))
        qWarning("PLC link call %s on the GUI thread", call);
}

// The previous handler is kept and swapped back in the destructor, so nested scopes unwind in
// order.
ScopedHandler::ScopedHandler(Handler handler) : m_previous(Exchange(std::move(handler))) {}

ScopedHandler::~ScopedHandler() {
    Exchange(std::move(m_previous));
}

} // namespace LinkThreadCheck
