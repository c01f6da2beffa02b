/*
 * Each public link call first runs LinkThreadCheck under the call's name and then forwards to the
 * matching protected Do... virtual, which a link overrides. The base versions do nothing and
 * report success.
 */
#include "comm/CCommBase.h"

#include "comm/LinkThreadCheck.h"

bool CCommBase::ReceiveCommandFrame(uint8_t* buffer, int bufferSize, int factor) {
    LinkThreadCheck::Check("ReceiveCommandFrame");
    return DoReceiveCommandFrame(buffer, bufferSize, factor);
}

bool CCommBase::ReceiveModbusFrame(uint8_t* buffer, int bufferSize, int factor, int& length) {
    LinkThreadCheck::Check("ReceiveModbusFrame");
    return DoReceiveModbusFrame(buffer, bufferSize, factor, length);
}

bool CCommBase::Open() {
    LinkThreadCheck::Check("Open");
    return DoOpen();
}

bool CCommBase::Send(QByteArrayView frame, int factor) {
    LinkThreadCheck::Check("Send");
    return DoSend(frame, factor);
}

bool CCommBase::DoReceiveCommandFrame(uint8_t*, int, int) {
    return true;
}

bool CCommBase::DoReceiveModbusFrame(uint8_t*, int, int, int& length) {
    // The length is zeroed so a caller of the base sees a frame of no bytes.
    length = 0;
    return true;
}

bool CCommBase::Configure(const CCommConfig*) {
    return true;
}

bool CCommBase::DoSend(QByteArrayView, int) {
    return true;
}
