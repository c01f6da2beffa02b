/*
 * Builds request frames byte by byte and wraps two blocking clients around them, each wait bounded
 * by a timeout. command() adds an additive checksum, modbus() adds a table-driven CRC-16, and
 * tcpHeader() writes the six-byte prefix that TcpClient::sendFrame puts before every frame.
 * TcpClient::readFrame reads that header first, takes the length from its last two bytes and then
 * reads exactly that many bytes. PtyClient owns a file descriptor on the pseudo-terminal from
 * construction to destruction. The read helpers return whatever has arrived when time runs out
 * instead of failing, so the tests check the content or size of what they get.
 */
#include "tests/plcsim/test/PlcSimTestClients.h"

#include <QElapsedTimer>
#include <array>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <numeric>
#include <poll.h>
#include <unistd.h>

namespace plcsimtest {

namespace {

// Table-driven, unlike the simulator's bitwise CRC, so the two check each other.
std::uint16_t tableCrc(const QByteArray& bytes) {
    // The reflected polynomial 0xA001 with start value 0xFFFF gives the Modbus CRC-16. The static
    // table is built once, on the first call.
    static const std::array<std::uint16_t, 256> table = [] {
        std::array<std::uint16_t, 256> t{};
        for (int n = 0; n < 256; ++n) {
            std::uint16_t c = static_cast<std::uint16_t>(n);
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? static_cast<std::uint16_t>((c >> 1) ^ 0xA001) : static_cast<std::uint16_t>(c >> 1);
            t[n] = c;
        }
        return t;
    }();
    std::uint16_t crc = 0xFFFF;
    for (char ch : bytes)
        crc = static_cast<std::uint16_t>((crc >> 8) ^ table[(crc ^ static_cast<std::uint8_t>(ch)) & 0xFF]);
    return crc;
}

} // namespace

QByteArray command(int station, int code, const QByteArray& payload) {
    // The length counts the whole frame: head, payload and checksum. No payload gives 6, and the
    // six-byte kMagic gives 12.
    const int length = payload.size() + 6;
    QByteArray f;
    f.append(static_cast<char>(station));
    f.append('\xA5');
    f.append(static_cast<char>(length & 0xFF));
    // The length goes low byte first, the opposite of tcpHeader.
    f.append(static_cast<char>(length >> 8));
    f.append(static_cast<char>(code));
    f.append(payload);
    // The checksum is the low byte of the sum of every byte before it, station included.
    const int sum =
        std::accumulate(f.begin(), f.end(), 0, [](int s, char c) { return s + static_cast<std::uint8_t>(c); });
    f.append(static_cast<char>(sum & 0xFF));
    return f;
}

QByteArray modbus(const QByteArray& body) {
    const std::uint16_t crc = tableCrc(body);
    QByteArray frame = body;
    // The CRC goes low byte first.
    frame.append(static_cast<char>(crc & 0xFF));
    frame.append(static_cast<char>(crc >> 8));
    return frame;
}

QByteArray tcpHeader(int length) {
    QByteArray header = QByteArray::fromHex("00000002");
    // The length goes high byte first: 17 gives 00 00 00 02 00 11.
    header.append(static_cast<char>(length >> 8));
    header.append(static_cast<char>(length & 0xFF));
    return header;
}

bool TcpClient::connectTo(quint16 port) {
    m_socket.connectToHost(QHostAddress::LocalHost, port);
    // Waits up to 5 s and is true once the connection is made, even if the peer hangs up right
    // after.
    return m_socket.waitForConnected(5000);
}

void TcpClient::sendFrame(const QByteArray& frame) {
    sendRaw(tcpHeader(frame.size()) + frame);
}

void TcpClient::sendRaw(const QByteArray& bytes) {
    m_socket.write(bytes);
    // Waits until the bytes have left so the simulator can see them before the test's next step; a
    // timeout here is not reported.
    m_socket.waitForBytesWritten(5000);
}

QByteArray TcpClient::readBytes(int count, int timeoutMs) {
    QByteArray bytes;
    QElapsedTimer clock;
    clock.start();
    while (bytes.size() < count) {
        // Waits only when nothing is buffered, and only for what is left of one deadline, so the
        // whole call takes about timeoutMs at most.
        if (m_socket.bytesAvailable() == 0) {
            const int left = timeoutMs - static_cast<int>(clock.elapsed());
            if (left <= 0 || !m_socket.waitForReadyRead(left))
                break;
        }
        // Never reads more than is still needed, so the bytes of a following frame stay in the
        // socket for the next call.
        bytes.append(m_socket.read(count - bytes.size()));
    }
    return bytes;
}

QByteArray TcpClient::readFrame(int timeoutMs) {
    // Header and body each get the full timeout, so one frame can take up to twice timeoutMs.
    const QByteArray header = readBytes(6, timeoutMs);
    if (header.size() < 6)
        return {};
    // Bytes 4 and 5 hold the length, high byte first. The body may come back shorter if it stops
    // arriving.
    const int length = static_cast<std::uint8_t>(header.at(4)) << 8 | static_cast<std::uint8_t>(header.at(5));
    return readBytes(length, timeoutMs);
}

bool TcpClient::waitClosed(int timeoutMs) {
    // waitForDisconnected returns false on a socket that is already unconnected, so that case is
    // answered here.
    if (m_socket.state() == QAbstractSocket::UnconnectedState)
        return true;
    m_socket.waitForDisconnected(timeoutMs);
    // The socket's state decides the result, not the wait's return value.
    return m_socket.state() == QAbstractSocket::UnconnectedState;
}

PtyClient::PtyClient(const QString& path) {
    // O_NOCTTY keeps the terminal from becoming the process's controlling terminal. If the open
    // fails, m_fd is -1.
    m_fd = ::open(path.toLocal8Bit().constData(), O_RDWR | O_NOCTTY);
}

PtyClient::~PtyClient() {
    if (m_fd >= 0)
        ::close(m_fd);
}

void PtyClient::write(const QByteArray& bytes) {
    // One write call with no retry; a short write fails the test without stopping it.
    if (::write(m_fd, bytes.constData(), bytes.size()) != bytes.size())
        ADD_FAILURE() << "short write to the pseudo-terminal";
}

QByteArray PtyClient::read(int count, int timeoutMs) {
    QByteArray bytes;
    QElapsedTimer clock;
    clock.start();
    while (bytes.size() < count) {
        const int left = timeoutMs - static_cast<int>(clock.elapsed());
        pollfd p{m_fd, POLLIN, 0};
        // Each pass polls with what is left of the deadline and stops on timeout or a poll error.
        if (left <= 0 || ::poll(&p, 1, left) <= 0)
            break;
        char buffer[512];
        // Reads no more than is still needed, in pieces of at most 512 bytes.
        const ssize_t n = ::read(m_fd, buffer, std::min<qsizetype>(sizeof buffer, count - bytes.size()));
        // End of file or a read error also ends the loop, keeping what came so far.
        if (n <= 0)
            break;
        bytes.append(buffer, n);
    }
    return bytes;
}

QByteArray PtyClient::readAvailable() {
    QByteArray bytes;
    pollfd p{m_fd, POLLIN, 0};
    // A zero timeout never blocks; the loop drains until nothing more is pending.
    while (::poll(&p, 1, 0) > 0) {
        char buffer[512];
        const ssize_t n = ::read(m_fd, buffer, sizeof buffer);
        if (n <= 0)
            break;
        bytes.append(buffer, n);
    }
    return bytes;
}

} // namespace plcsimtest
