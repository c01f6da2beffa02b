#pragma once
#include "platform/Object.h"

#include <QByteArrayView>
#include <cstdint>

class CCommConfig;

// One link to one PLC that moves whole frames: a serial port, a TCP connection or a USB device. The base
// does nothing. Owners call Close before they delete a link. The calls that may wait for the PLC check first
// that they do not run on the GUI thread (LinkThreadCheck); the links implement them in the Do... functions.
class CCommBase : public CObject {
public:
    CCommBase() = default;
    CCommBase(const CCommBase&) = delete;
    CCommBase& operator=(const CCommBase&) = delete;

    // Largest request frame in bytes.
    virtual int GetMaxFrameSize() { return 0; }
    // One command frame into `buffer` from its first byte; true when its checksum holds. Waits are
    // multiplied by `factor`.
    bool ReceiveCommandFrame(uint8_t* buffer, int bufferSize, int factor);
    // One Modbus RTU frame into `buffer`; true when its CRC holds. `length` receives its size.
    bool ReceiveModbusFrame(uint8_t* buffer, int bufferSize, int factor, int& length);
    // How long a receive with `factor` waits for the reply (a serial link: for each of its bytes), in ms.
    virtual long long ReceiveWaitMs(int) const { return 0; }
    virtual bool Close() { return true; }
    virtual bool Configure(const CCommConfig* settings);
    bool Open();
    bool Send(QByteArrayView frame, int factor);

protected:
    virtual bool DoReceiveCommandFrame(uint8_t* buffer, int bufferSize, int factor);
    virtual bool DoReceiveModbusFrame(uint8_t* buffer, int bufferSize, int factor, int& length);
    virtual bool DoOpen() { return true; }
    virtual bool DoSend(QByteArrayView frame, int factor);
};
