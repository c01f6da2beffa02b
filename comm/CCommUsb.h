#pragma once
#include "comm/CCommBase.h"

#include <memory>

class UsbBackend;

// The USB link: requests go to the device's write pipe, each reply comes in one read of at most 256
// bytes from its read pipe.
class CCommUsb : public CCommBase {
public:
    CCommUsb();
    ~CCommUsb() override;

    static constexpr int kLongestRead = 256;

    int GetMaxFrameSize() override { return 64; }
    // Factor x time-out.
    long long ReceiveWaitMs(int factor) const override;
    bool Close() override;
    bool Configure(const CCommConfig* settings) override;

protected:
    bool DoReceiveCommandFrame(uint8_t* buffer, int bufferSize, int factor) override;
    bool DoReceiveModbusFrame(uint8_t* buffer, int bufferSize, int factor, int& length) override;
    bool DoOpen() override;
    bool DoSend(QByteArrayView frame, int factor) override;

private:
    // One read into `buffer`; the count read, or 0 when nothing usable came.
    int ReadReply(uint8_t* buffer, int bufferSize, int factor);

    std::unique_ptr<UsbBackend> m_device;
    int m_timeOut = 0;
};
