/*
 * Carries frames to the PLC over a TCP client connection. Configure only stores the address and
 * port text. DoOpen closes any link, normalizes the address and connects a non-blocking socket
 * within the connect time-out, keeping the channel only on success. DoSend drops stale input and
 * writes header and frame in one buffer. ReceiveFrame reads the header, then exactly the length it
 * announces, both under one deadline, and the two receive methods add their frame checks.
 */
#include "comm/CCommEthernet.h"

#include "comm/CCommConfig.h"
#include "comm/EthernetHeader.h"
#include "comm/FdLinkChannel.h"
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
    // Missing parts become empty strings, so the loop below can always take four.
    while (parts.size() < 4)
        parts.append(QString());
    QStringList bytes;
    for (int i = 0; i < 4; ++i) {
        // Anything after the third dot stays in the fourth part, dots included.
        const QString part = i < 3 ? parts.at(i) : parts.mid(3).join(QLatin1Char('.'));
        // The cast keeps only the low byte, so a part reading 300 becomes 44.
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

bool CCommEthernet::DoOpen() {
    // Any earlier connection is dropped first, so a failed open leaves none behind.
    Close();
    // The cast cuts the value to 16 bits, so "70000" gives port 4464.
    const auto port = static_cast<uint16_t>(Crt32::AToI(m_portText));
    return Connect(NormalIpText(m_ipText), port);
}

bool CCommEthernet::Connect(const QString& address, uint16_t port) {
    sockaddr_in peer{};
    peer.sin_family = AF_INET;
    peer.sin_port = htons(port);
    if (::inet_pton(AF_INET, address.toLatin1().constData(), &peer.sin_addr) != 1)
        return false;
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) {
        std::fputs("socket failed !\n", stdout);
        return false;
    }
    // Made before the checks below, so a failed return destroys it and leaves m_channel untouched.
    auto channel = std::make_unique<FdLinkChannel>(fd, FdLinkChannel::Kind::Socket);
    const int one = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    // The socket is non-blocking, so connect usually returns EINPROGRESS. The wait for writability
    // bounds it by the connect time-out, and SO_ERROR then tells whether it succeeded. A time-out
    // or any other errno leaves connected false.
    bool connected = ::connect(fd, reinterpret_cast<const sockaddr*>(&peer), sizeof peer) == 0;
    if (!connected && errno == EINPROGRESS && FdWait::Wait(fd, POLLOUT, FdWait::After(m_timings.ConnectTimeoutMs))) {
        int error = 0;
        socklen_t size = sizeof error;
        connected = ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size) == 0 && error == 0;
    }
    if (!connected) {
        std::fputs("connect failed!\n", stdout);
        return false;
    }
    m_channel = std::move(channel);
    return true;
}

void CCommEthernet::Attach(std::unique_ptr<LinkChannel> channel) {
    m_channel = std::move(channel);
}

bool CCommEthernet::Close() {
    m_channel.reset();
    return true;
}

bool CCommEthernet::DoSend(QByteArrayView frame, int) {
    // With the 6-byte header, a frame may hold at most 1018 bytes.
    if (!m_channel || frame.size() > kPacketSize - EthernetHeader::kSize)
        return false;
    // A reply that came after its wait belongs to no request; it must not be taken for the next one.
    m_channel->DiscardInput();
    uint8_t packet[kPacketSize];
    EthernetHeader::Write(packet, static_cast<uint16_t>(frame.size()));
    std::memcpy(packet + EthernetHeader::kSize, frame.data(), static_cast<size_t>(frame.size()));
    return m_channel->Write(QByteArrayView(packet, EthernetHeader::kSize + frame.size()),
                            FdWait::After(m_timings.EthernetWaitUnitMs));
}

long long CCommEthernet::ReceiveWaitMs(int factor) const {
    return static_cast<long long>(factor) * m_timings.EthernetWaitUnitMs;
}

bool CCommEthernet::ReceiveFrame(uint8_t* buffer, int bufferSize, int factor, int& length) {
    // Zeroed first, so every failed return reports no length.
    length = 0;
    if (!m_channel)
        return false;
    // The whole reply within the wait, however many segments it takes.
    const FdWait::Deadline deadline = FdWait::After(ReceiveWaitMs(factor));
    uint8_t header[EthernetHeader::kSize];
    if (!m_channel->Read(header, EthernetHeader::kSize, deadline))
        return false;
    const int frameLength = EthernetHeader::FrameLength(header);
    // A length beyond the caller's buffer fails without reading the frame bytes, which stay queued
    // until the next DoSend discards them. For example, a 64-byte buffer and a header announcing
    // 100 gives false.
    if (frameLength > kPacketSize - EthernetHeader::kSize || frameLength > bufferSize)
        return false;
    if (!m_channel->Read(buffer, frameLength, deadline))
        return false;
    length = frameLength;
    return true;
}

bool CCommEthernet::DoReceiveCommandFrame(uint8_t* buffer, int bufferSize, int factor) {
    int length = 0;
    return ReceiveFrame(buffer, bufferSize, factor, length) && CommandFrameHolds(buffer, length);
}

bool CCommEthernet::DoReceiveModbusFrame(uint8_t* buffer, int bufferSize, int factor, int& length) {
    return ReceiveFrame(buffer, bufferSize, factor, length) && ModbusFrameHolds(buffer, length);
}
