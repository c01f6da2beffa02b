#pragma once

#include "tests/plcsim/FaultPlan.h"
#include "tests/plcsim/PlcEngine.h"
#include "tests/plcsim/PlcState.h"
#include "tests/plcsim/RequestLog.h"

#include <QElapsedTimer>
#include <condition_variable>
#include <mutex>

namespace plcsim {

// What the simulator thread and the test thread share: the PLC behind one mutex, the log and the
// online flag that restarts and the refuse switch clear.
struct SimCore {
    SimCore(const PlcState& initial) : state(initial) { clock.start(); }

    std::mutex mutex;
    std::condition_variable onlineChanged; // also signalled when a restart ends
    PlcState state;
    FaultPlan faults;
    RequestLog log;
    PlcEngine engine{state, faults, log};
    QElapsedTimer clock;
    bool online = true;
    int restarts = 0;
    int tcpConnections = 0;
    int refusedTcpClients = 0; // hung up on because another client was connected
    int secondTcpClients = 0;  // connected while another client was connected
    int outstanding = 0;       // requests taken whose reply has not gone out yet
    int maxOutstanding = 0;
    int ptyOutstanding = 0;     // of them, those of the pseudo-terminal
    int crossedPtyRequests = 0; // arrived on the pseudo-terminal while a reply there was still due
};

} // namespace plcsim
