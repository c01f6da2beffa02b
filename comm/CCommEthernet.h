#pragma once
#include "comm/CCommBase.h"
#include "comm/LinkChannel.h"
#include "comm/CommTimings.h"

#include <QString>
#include <memory>

// The TCP link: a client connection to the PLC's address and port, every frame in both directions
// preceded by the 6-byte header 00 00 00 02 and the frame's big-endian length.
class CCommEthernet : public CCommBase {
public:
    explicit CCommEthernet(const CommTimings& timings = CommTimings{});
    ~CCommEthernet() override;

    // Header and frame travel in one buffer of this size.
    static constexpr int kPacketSize = 1024;

    int GetMaxFrameSize() override { return 64; }
    // Factor x the Ethernet wait unit of the timings.
    long long ReceiveWaitMs(int factor) const override;
    bool Close() override;
    bool Configure(const CCommConfig* settings) override;

    bool IsConnected() const { return m_channel != nullptr; }
    // Uses `channel` as the open connection in place of a socket (tests inject bytes this way).
    void Attach(std::unique_ptr<LinkChannel> channel);

protected:
    bool DoReceiveCommandFrame(uint8_t* buffer, int bufferSize, int factor) override;
    bool DoReceiveModbusFrame(uint8_t* buffer, int bufferSize, int factor, int& length) override;
    bool DoOpen() override;
    bool DoSend(QByteArrayView frame, int factor) override;

private:
    bool Connect(const QString& address, uint16_t port);
    // One whole packet after its header into `buffer`; `length` receives the frame's size.
    bool ReceiveFrame(uint8_t* buffer, int bufferSize, int factor, int& length);

    CommTimings m_timings;
    QString m_ipText;
    QString m_portText;
    std::unique_ptr<LinkChannel> m_channel;
};
