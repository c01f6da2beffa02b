#include "comm/CCommSerial.h"

#include "comm/CCommConfig.h"
#include "comm/CommandFrameParser.h"
#include "comm/FdLinkChannel.h"
#include "comm/FrameChecks.h"
#include "comm/SerialLineFormat.h"
#include "platform/Clock.h"

#include <QDir>
#include <QFile>
#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace {

constexpr uint32_t kQuietBeforeFrameMs = 20;
// Modbus RTU frames are at most 256 bytes.
constexpr int kLongestModbusFrame = 256;
// Device majors of Unix 98 pseudo-terminal slaves.
constexpr unsigned kFirstPtySlaveMajor = 136;
constexpr unsigned kLastPtySlaveMajor = 143;

bool IsPseudoTerminal(int fd) {
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISCHR(status.st_mode))
        return false;
    const unsigned deviceMajor = major(status.st_rdev);
    return deviceMajor >= kFirstPtySlaveMajor && deviceMajor <= kLastPtySlaveMajor;
}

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

bool CCommSerial::DoOpen() {
    Close();
    // Only device paths: a bare name such as "COM3" would open a file in the working folder.
    if (!QDir::isAbsolutePath(m_portName))
        return false;
    const int fd = ::open(QFile::encodeName(m_portName).constData(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return false;
    auto channel = std::make_unique<FdLinkChannel>(fd, FdLinkChannel::Kind::Terminal);
    if (!SetLineFormat(fd))
        return false;
    // Hand-shake lines off; a pseudo-terminal has none and refuses the request, which is harmless.
    int lines = TIOCM_DTR | TIOCM_RTS;
    ::ioctl(fd, TIOCMBIC, &lines);
    m_channel = std::move(channel);
    return true;
}

void CCommSerial::Attach(std::unique_ptr<LinkChannel> channel) {
    m_channel = std::move(channel);
}

bool CCommSerial::SetLineFormat(int fd) const {
    termios wanted{};
    if (::tcgetattr(fd, &wanted) != 0 ||
        !ApplySerialLineFormat(wanted, m_baudRate, m_dataBits, m_stopBitIndex, m_parityIndex))
        return false;
    // The call's result is no guide: the C library judges it by reading the settings back, and a
    // pseudo-terminal keeps no parity, so the same settings fail the second time. The port's state decides.
    ::tcsetattr(fd, TCSANOW, &wanted);
    termios held{};
    return ::tcgetattr(fd, &held) == 0 && SerialLineFormatHeld(wanted, held, IsPseudoTerminal(fd));
}

bool CCommSerial::Close() {
    m_channel.reset();
    return true;
}

bool CCommSerial::DoSend(QByteArrayView frame, int factor) {
    if (!m_channel)
        return false;
    Clock::Sleep(kQuietBeforeFrameMs);
    // A reply that came after its wait belongs to no request; it must not be taken for the next one.
    m_channel->DiscardInput();
    return m_channel->Write(frame, FdWait::After(static_cast<long long>(factor) * m_timeOut + frame.size()));
}

long long CCommSerial::ReceiveWaitMs(int factor) const {
    return static_cast<long long>(factor) * m_timeOut + 1;
}

bool CCommSerial::ReadByte(uint8_t& byte, int factor) {
    return m_channel->Read(&byte, 1, FdWait::After(ReceiveWaitMs(factor)));
}

bool CCommSerial::DoReceiveCommandFrame(uint8_t* buffer, int bufferSize, int factor) {
    if (!m_channel)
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

bool CCommSerial::DoReceiveModbusFrame(uint8_t* buffer, int bufferSize, int factor, int& length) {
    length = 0;
    if (!m_channel)
        return false;
    const int limit = qMin(bufferSize, kLongestModbusFrame);
    uint8_t byte = 0;
    while (length < limit && ReadByte(byte, factor)) {
        buffer[length++] = byte;
        if (ModbusReplyComplete(buffer, length))
            return true;
    }
    return false;
}
