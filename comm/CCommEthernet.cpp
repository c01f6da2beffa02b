#include "comm/CCommEthernet.h"

#include "comm/CCommConfig.h"
#include "comm/EthernetHeader.h"
#include "comm/FdWait.h"
#include "comm/FrameChecks.h"
#include "platform/Crt32.h"

#include <QStringList>
#include <arpa/inet.h>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// Each part of the dotted text read as a decimal number and cut to one byte.
QString NormalIpText(const QString& text) {
    QStringList parts = text.split(QLatin1Char('.'));
    while (parts.size() < 4)
        parts.append(QString());
    QStringList bytes;
    for (int i = 0; i < 4; ++i) {
        const QString part = i < 3 ? parts.at(i) : parts.mid(3).join(QLatin1Char('.'));
        bytes.append(QString::number(static_cast<uint8_t>(Crt32::AToI(part))));
    }
    return bytes.join(QLatin1Char('.'));
}

} // namespace

CCommEthernet::CCommEthernet(const CommTimings& timings) : m_timings(timings) {}

CCommEthernet::~CCommEthernet() {
    Close();
}

bool CCommEthernet::Configure(const CCommConfig* settings) {
    m_ipText = settings->IpText;
    m_portText = settings->PortText;
    return true;
}

bool CCommEthernet::Open() {
    Close();
    const auto port = static_cast<uint16_t>(Crt32::AToI(m_portText));
    return Connect(NormalIpText(m_ipText), port);
}

bool CCommEthernet::Connect(const QString& address, uint16_t port) {
    sockaddr_in peer{};
    peer.sin_family = AF_INET;
    peer.sin_port = htons(port);
    if (::inet_pton(AF_INET, address.toLatin1().constData(), &peer.sin_addr) != 1)
        return false;
    m_socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (m_socket < 0) {
        std::fputs("socket failed !\n", stdout);
        return false;
    }
    const int one = 1;
    ::setsockopt(m_socket, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    bool connected = ::connect(m_socket, reinterpret_cast<const sockaddr*>(&peer), sizeof peer) == 0;
    if (!connected && errno == EINPROGRESS &&
        FdWait::Wait(m_socket, POLLOUT, FdWait::After(m_timings.ConnectTimeoutMs))) {
        int error = 0;
        socklen_t size = sizeof error;
        connected = ::getsockopt(m_socket, SOL_SOCKET, SO_ERROR, &error, &size) == 0 && error == 0;
    }
    if (!connected) {
        std::fputs("connect failed!\n", stdout);
        Close();
    }
    return connected;
}

bool CCommEthernet::Close() {
    if (m_socket >= 0) {
        ::close(m_socket);
        m_socket = -1;
    }
    return true;
}

void CCommEthernet::DiscardWaitingInput() {
    uint8_t scrap[kPacketSize];
    while (::recv(m_socket, scrap, sizeof scrap, MSG_DONTWAIT) > 0) {
    }
}

bool CCommEthernet::Send(QByteArrayView frame, int) {
    if (m_socket < 0 || frame.size() > kPacketSize - EthernetHeader::kSize)
        return false;
    // A reply that came after its wait belongs to no request; it must not be taken for the next one.
    DiscardWaitingInput();
    uint8_t packet[kPacketSize];
    EthernetHeader::Write(packet, static_cast<uint16_t>(frame.size()));
    std::memcpy(packet + EthernetHeader::kSize, frame.data(), static_cast<size_t>(frame.size()));
    const auto total = static_cast<size_t>(EthernetHeader::kSize + frame.size());
    size_t sent = 0;
    const FdWait::Deadline deadline = FdWait::After(m_timings.EthernetWaitUnitMs);
    while (sent < total) {
        const ssize_t n = ::send(m_socket, packet + sent, total - sent, MSG_NOSIGNAL);
        if (n > 0) {
            sent += static_cast<size_t>(n);
            continue;
        }
        if (n < 0 && errno != EAGAIN && errno != EINTR)
            return false;
        if (!FdWait::Wait(m_socket, POLLOUT, deadline))
            return false;
    }
    return true;
}

bool CCommEthernet::ReceiveFrame(uint8_t* buffer, int bufferSize, int factor, int& length) {
    length = 0;
    if (m_socket < 0)
        return false;
    // The whole reply within the wait, however many segments it takes.
    const FdWait::Deadline deadline = FdWait::After(static_cast<long long>(factor) * m_timings.EthernetWaitUnitMs);
    uint8_t packet[kPacketSize];
    int received = 0;
    int expected = EthernetHeader::kSize;
    while (received < expected) {
        if (!FdWait::Wait(m_socket, POLLIN, deadline))
            return false;
        const ssize_t n = ::recv(m_socket, packet + received, static_cast<size_t>(expected - received), 0);
        if (n == 0 || (n < 0 && errno != EAGAIN && errno != EINTR))
            return false;
        if (n > 0)
            received += static_cast<int>(n);
        if (received == EthernetHeader::kSize && expected == EthernetHeader::kSize) {
            expected += EthernetHeader::FrameLength(packet);
            if (expected > kPacketSize || expected - EthernetHeader::kSize > bufferSize)
                return false;
        }
    }
    length = expected - EthernetHeader::kSize;
    std::memcpy(buffer, packet + EthernetHeader::kSize, static_cast<size_t>(length));
    return true;
}

bool CCommEthernet::ReceiveCommandFrame(uint8_t* buffer, int bufferSize, int factor) {
    int length = 0;
    return ReceiveFrame(buffer, bufferSize, factor, length) && CommandFrameHolds(buffer, length);
}

bool CCommEthernet::ReceiveModbusFrame(uint8_t* buffer, int bufferSize, int factor, int& length) {
    return ReceiveFrame(buffer, bufferSize, factor, length) && ModbusFrameHolds(buffer, length);
}
