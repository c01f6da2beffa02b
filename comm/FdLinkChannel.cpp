#include "comm/FdLinkChannel.h"

#include <cerrno>
#include <poll.h>
#include <sys/socket.h>
#include <termios.h>
#include <unistd.h>

namespace {

bool WorthWaiting(long result) {
    return result < 0 && (errno == EAGAIN || errno == EINTR);
}

} // namespace

FdLinkChannel::FdLinkChannel(int fd, Kind kind) : m_fd(fd), m_kind(kind) {}

FdLinkChannel::~FdLinkChannel() {
    ::close(m_fd);
}

long FdLinkChannel::ReadSome(uint8_t* buffer, int size) {
    if (m_kind == Kind::Socket)
        return ::recv(m_fd, buffer, static_cast<size_t>(size), 0);
    return ::read(m_fd, buffer, static_cast<size_t>(size));
}

long FdLinkChannel::WriteSome(const char* bytes, qsizetype size) {
    // A socket whose peer has gone must fail the write, not raise SIGPIPE.
    if (m_kind == Kind::Socket)
        return ::send(m_fd, bytes, static_cast<size_t>(size), MSG_NOSIGNAL);
    return ::write(m_fd, bytes, static_cast<size_t>(size));
}

bool FdLinkChannel::Write(QByteArrayView bytes, Deadline deadline) {
    qsizetype sent = 0;
    while (sent < bytes.size()) {
        const long n = WriteSome(bytes.data() + sent, bytes.size() - sent);
        if (n > 0) {
            sent += n;
            continue;
        }
        if (n < 0 && !WorthWaiting(n))
            return false;
        if (!FdWait::Wait(m_fd, POLLOUT, deadline))
            return false;
    }
    return true;
}

bool FdLinkChannel::Read(uint8_t* buffer, int size, Deadline deadline) {
    int received = 0;
    while (received < size) {
        const long n = ReadSome(buffer + received, size - received);
        if (n > 0) {
            received += static_cast<int>(n);
            continue;
        }
        // A socket reads 0 only when the peer has closed; a raw terminal also reads 0 when nothing has come,
        // and the wait then tells a hang-up from silence.
        if (n == 0 && m_kind == Kind::Socket)
            return false;
        if (n < 0 && !WorthWaiting(n))
            return false;
        if (!FdWait::Wait(m_fd, POLLIN, deadline))
            return false;
    }
    return true;
}

void FdLinkChannel::DiscardInput() {
    if (m_kind == Kind::Terminal) {
        ::tcflush(m_fd, TCIFLUSH);
        return;
    }
    uint8_t scrap[1024];
    while (::recv(m_fd, scrap, sizeof scrap, MSG_DONTWAIT) > 0) {
    }
}
