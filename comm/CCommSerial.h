#pragma once
#include "comm/CCommBase.h"
#include "comm/LinkChannel.h"

#include <QString>
#include <memory>

// The serial link: a port opened by its device path, raw 8-bit frames, 20 ms of quiet before every
// request, and replies read byte by byte until a frame of the configured station is whole.
class CCommSerial : public CCommBase {
public:
    CCommSerial() = default;
    ~CCommSerial() override;

    int GetMaxFrameSize() override { return 240; }
    // Factor x time-out + 1.
    long long ReceiveWaitMs(int factor) const override;
    bool Close() override;
    bool Configure(const CCommConfig* settings) override;

    int Station() const { return m_station; }
    bool IsOpen() const { return m_channel != nullptr; }
    // Uses `channel` as the open line in place of a port (tests inject bytes this way).
    void Attach(std::unique_ptr<LinkChannel> channel);

protected:
    bool DoReceiveCommandFrame(uint8_t* buffer, int bufferSize, int factor) override;
    bool DoReceiveModbusFrame(uint8_t* buffer, int bufferSize, int factor, int& length) override;
    bool DoOpen() override;
    bool DoSend(QByteArrayView frame, int factor) override;

private:
    bool SetLineFormat(int fd) const;
    // One byte within the receive wait; false when none comes or the line has hung up.
    bool ReadByte(uint8_t& byte, int factor);

    std::unique_ptr<LinkChannel> m_channel;
    QString m_portName;
    int m_baudRate = 0;
    int m_dataBits = 8;
    int m_stopBitIndex = 0;
    int m_parityIndex = 0;
    int m_timeOut = 0;
    int m_station = 0;
};
