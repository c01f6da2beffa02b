#pragma once

#include "tests/plcsim/CommandHandler.h"
#include "tests/plcsim/FaultPlan.h"
#include "tests/plcsim/ModbusHandler.h"
#include "tests/plcsim/PlcState.h"
#include "tests/plcsim/Reply.h"
#include "tests/plcsim/RequestLog.h"

namespace plcsim {

// The PLC's side of one request, independent of the link: checks the frame strictly, logs it,
// applies the armed faults and lets the command or Modbus handler answer. Callers hold the state lock.
class PlcEngine {
public:
    PlcEngine(PlcState& state, FaultPlan& faults, RequestLog& log);

    // `frame` is one whole request without any link header.
    Reply handle(const QByteArray& frame, Link link, qint64 atMs);

    // True when the bytes look like a command frame rather than a Modbus frame.
    static bool isCommandFrame(const QByteArray& frame);

private:
    bool validCommand(const QByteArray& frame) const;
    void decode(const QByteArray& frame, LoggedRequest& entry) const;
    void spoil(Reply& reply, bool modbus, const AppliedFaults& faults, int station) const;

    PlcState& m_state;
    FaultPlan& m_faults;
    RequestLog& m_log;
    CommandHandler m_commands;
    ModbusHandler m_modbus;
};

} // namespace plcsim
