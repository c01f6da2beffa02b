#include "comm/CCommSerial.h"

#include "comm/CCommConfig.h"
#include "comm/CommandFrameParser.h"
#include "comm/FdWait.h"
#include "comm/FrameChecks.h"
#include "comm/SerialLineFormat.h"
#include "platform/Clock.h"

#include <QDir>
#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace {

constexpr uint32_t kQuietBeforeFrameMs = 20;
// Modbus RTU frames are at most 256 bytes.
constexpr int kLongestModbusFrame = 256;

} // namespace

CCommSerial::~CCommSerial() {
    Close();
}

bool CCommSerial::Configure(const CCommConfig* settings) {
    m_portName = settings->ComPortName;
    m_baudRate = settings->BaudRate;
    m_dataBits = settings->DataBits;
    m_stopBitIndex = settings->StopBitIndex;
    m_parityIndex = settings->ParityIndex;
    m_timeOut = settings->TimeOut;
    m_station = settings->Station;
    return true;
}

bool CCommSerial::Open() {
    Close();
    // Only device paths: a bare name such as "COM3" would open a file in the working folder.
    if (!QDir::isAbsolutePath(m_portName))
        return false;
    m_fd = ::open(QFile::encodeName(m_portName).constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (m_fd < 0)
        return false;
    if (!SetLineFormat()) {
        Close();
        return false;
    }
    // Hand-shake lines off; a pseudo-terminal has none and refuses the request, which is harmless.
    int lines = TIOCM_DTR | TIOCM_RTS;
    ::ioctl(m_fd, TIOCMBIC, &lines);
    return true;
}

bool CCommSerial::SetLineFormat() {
    termios state{};
    if (::tcgetattr(m_fd, &state) != 0)
        return false;
    return ApplySerialLineFormat(state, m_baudRate, m_dataBits, m_stopBitIndex, m_parityIndex) &&
           ::tcsetattr(m_fd, TCSANOW, &state) == 0;
}

bool CCommSerial::Close() {
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
    return true;
}

bool CCommSerial::Send(QByteArrayView frame, int factor) {
    if (m_fd < 0)
        return false;
    Clock::Sleep(kQuietBeforeFrameMs);
    // A reply that came after its wait belongs to no request; it must not be taken for the next one.
    ::tcflush(m_fd, TCIFLUSH);
    const FdWait::Deadline deadline = FdWait::After(static_cast<long long>(factor) * m_timeOut + frame.size());
    qsizetype sent = 0;
    while (sent < frame.size()) {
        const ssize_t n = ::write(m_fd, frame.data() + sent, static_cast<size_t>(frame.size() - sent));
        if (n > 0) {
            sent += n;
            continue;
        }
        if (n < 0 && errno != EAGAIN && errno != EINTR)
            return false;
        if (!FdWait::Wait(m_fd, POLLOUT, deadline))
            return false;
    }
    return true;
}

bool CCommSerial::ReadByte(uint8_t& byte, int factor) {
    const FdWait::Deadline deadline = FdWait::After(static_cast<long long>(factor) * m_timeOut + 1);
    for (;;) {
        const ssize_t n = ::read(m_fd, &byte, 1);
        if (n == 1)
            return true;
        if (n < 0 && errno != EAGAIN && errno != EINTR)
            return false;
        if (!FdWait::Wait(m_fd, POLLIN, deadline))
            return false;
    }
}

bool CCommSerial::ReceiveCommandFrame(uint8_t* buffer, int bufferSize, int factor) {
    if (m_fd < 0)
        return false;
    CommandFrameParser parser(static_cast<uint8_t>(m_station), buffer, bufferSize);
    uint8_t byte = 0;
    while (ReadByte(byte, factor)) {
        switch (parser.ParseFrameByte(byte)) {
        case CommandFrameParser::Done:
            return true;
        case CommandFrameParser::Refused:
            return false;
        default:
            break;
        }
    }
    return false;
}

bool CCommSerial::ReceiveModbusFrame(uint8_t* buffer, int bufferSize, int factor, int& length) {
    length = 0;
    if (m_fd < 0)
        return false;
    const int limit = qMin(bufferSize, kLongestModbusFrame);
    uint8_t byte = 0;
    while (length < limit && ReadByte(byte, factor)) {
        buffer[length++] = byte;
        if (length >= 2 && ModbusFrameHolds(buffer, length))
            return true;
    }
    return false;
}
