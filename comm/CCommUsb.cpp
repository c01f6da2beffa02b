/*
 * Carries frames over a USB backend created with the object. Each reply is taken from one read of
 * up to kLongestRead bytes, waiting factor times the configured time-out, then copied into the
 * caller's buffer and checked.
 */
#include "comm/CCommUsb.h"

#include "comm/CCommConfig.h"
#include "comm/FrameChecks.h"
#include "comm/UsbBackend.h"

#include <cstring>

namespace {
// A reply of four bytes or fewer is no frame.
constexpr int kShortestReply = 5;
} // namespace

CCommUsb::CCommUsb() : m_device(UsbBackend::Create()) {}

CCommUsb::~CCommUsb() {
    Close();
}

bool CCommUsb::Configure(const CCommConfig* settings) {
    m_timeOut = settings->TimeOut;
    return true;
}

bool CCommUsb::DoOpen() {
    return m_device->Open();
}

bool CCommUsb::Close() {
    // Returns false when nothing was open.
    if (!m_device->IsOpen())
        return false;
    m_device->Close();
    return true;
}

bool CCommUsb::DoSend(QByteArrayView frame, int) {
    // Sends with the one configured time-out, whatever the factor.
    return m_device->IsOpen() && m_device->Write(frame, m_timeOut);
}

long long CCommUsb::ReceiveWaitMs(int factor) const {
    return static_cast<long long>(factor) * m_timeOut;
}

int CCommUsb::ReadReply(uint8_t* buffer, int bufferSize, int factor) {
    if (!m_device->IsOpen())
        return 0;
    const QByteArray reply = m_device->Read(kLongestRead, static_cast<int>(ReceiveWaitMs(factor)));
    // Replies under 5 bytes or larger than the caller's buffer count as nothing read, and the
    // buffer is left as it was.
    if (reply.size() < kShortestReply || reply.size() > bufferSize)
        return 0;
    std::memcpy(buffer, reply.constData(), static_cast<size_t>(reply.size()));
    return static_cast<int>(reply.size());
}

bool CCommUsb::DoReceiveCommandFrame(uint8_t* buffer, int bufferSize, int factor) {
    return CommandFrameHolds(buffer, ReadReply(buffer, bufferSize, factor));
}

bool CCommUsb::DoReceiveModbusFrame(uint8_t* buffer, int bufferSize, int factor, int& length) {
    length = ReadReply(buffer, bufferSize, factor);
    return length > 0 && ModbusFrameHolds(buffer, length);
}
