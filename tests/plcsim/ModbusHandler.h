#pragma once

#include "tests/plcsim/FaultPlan.h"
#include "tests/plcsim/ModbusTables.h"

#include <QByteArray>

namespace plcsim {

// Answers Modbus RTU requests (functions 1-6 and 16) from the PLC's element tables.
// The frame reaching it has a valid CRC and station.
class ModbusHandler {
public:
    explicit ModbusHandler(ModbusTables& tables) : m_tables(tables) {}

    // The reply with its CRC.
    QByteArray handle(const QByteArray& frame, const AppliedFaults& faults);

private:
    QByteArray readBits(const QByteArray& frame, ModbusTables::Area area);
    QByteArray readRegisters(const QByteArray& frame, ModbusTables::Area area);
    QByteArray writeCoil(const QByteArray& frame);
    QByteArray writeRegister(const QByteArray& frame);
    QByteArray writeRegisters(const QByteArray& frame);
    static QByteArray exception(const QByteArray& frame, int code);

    ModbusTables& m_tables;
};

} // namespace plcsim
