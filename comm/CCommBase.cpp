#include "comm/CCommBase.h"

bool CCommBase::ReceiveCommandFrame(uint8_t*, int, int) {
    return true;
}

bool CCommBase::ReceiveModbusFrame(uint8_t*, int, int, int& length) {
    length = 0;
    return true;
}

bool CCommBase::Configure(const CCommConfig*) {
    return true;
}

bool CCommBase::Send(QByteArrayView, int) {
    return true;
}
