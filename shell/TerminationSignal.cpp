/*
 * Relays SIGTERM, SIGINT and SIGHUP through a socket pair: the handler writes one byte into one
 * end, a socket notifier on the other end wakes the GUI thread, and OnReadable emits Received for
 * each byte it reads.
 */
#include "shell/TerminationSignal.h"

#include <QSocketNotifier>
#include <atomic>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// A signal handler can reach no object; it only writes one byte to the pipe of the live instance.
std::atomic<int> g_writeEnd{-1};

void HandleSignal(int) {
    const int fd = g_writeEnd.load();
    if (fd >= 0) {
        const char byte = 1;
        [[maybe_unused]] const auto written = ::write(fd, &byte, 1);
    }
}

void SetHandler(void (*handler)(int)) {
    struct sigaction action = {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : {SIGTERM, SIGINT, SIGHUP})
        sigaction(signal, &action, nullptr);
}

} // namespace

TerminationSignal::TerminationSignal(QObject* parent) : QObject(parent) {
    // If the pair cannot be made, no handler is installed and Received never fires.
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, m_pipe.data()) != 0)
        return;
    m_notifier = new QSocketNotifier(m_pipe[1], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &TerminationSignal::OnReadable);
    g_writeEnd.store(m_pipe[0]);
    SetHandler(HandleSignal);
}

TerminationSignal::~TerminationSignal() {
    if (m_notifier == nullptr)
        return;
    // Handlers return to the default before the write end is cleared and the sockets are closed,
    // so no handler writes into a closed descriptor.
    SetHandler(SIG_DFL);
    g_writeEnd.store(-1);
    ::close(m_pipe[0]);
    ::close(m_pipe[1]);
}

void TerminationSignal::OnReadable() {
    char byte = 0;
    if (::read(m_pipe[1], &byte, 1) == 1)
        emit Received();
}
