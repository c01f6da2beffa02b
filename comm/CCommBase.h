#pragma once
#include "platform/Object.h"

#include <QByteArrayView>
#include <cstdint>

class CCommConfig;

// One link to one PLC that moves whole frames: a serial port, a TCP connection or a USB device. The base
// does nothing. Owners call Close before they delete a link.
class CCommBase : public CObject {
public:
    CCommBase() = default;
    CCommBase(const CCommBase&) = delete;
    CCommBase& operator=(const CCommBase&) = delete;

    // Largest request frame in bytes.
    virtual int GetMaxFrameSize() { return 0; }
    // One command frame into `buffer` from its first byte; true when its checksum holds. Waits are
    // multiplied by `factor`.
    virtual bool ReceiveCommandFrame(uint8_t* buffer, int bufferSize, int factor);
    // One Modbus RTU frame into `buffer`; true when its CRC holds. `length` receives its size.
    virtual bool ReceiveModbusFrame(uint8_t* buffer, int bufferSize, int factor, int& length);
    // How long a receive with `factor` waits for the reply (a serial link: for each of its bytes), in ms.
    virtual long long ReceiveWaitMs(int) const { return 0; }
    virtual bool Close() { return true; }
    virtual bool Configure(const CCommConfig* settings);
    virtual bool Open() { return true; }
    virtual bool Send(QByteArrayView frame, int factor);
};
