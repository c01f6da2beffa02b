#pragma once
#include "comm/UsbBackend.h"
#include "platform/Clock.h"
#include "tests/fuzz/InstantClock.h"
#include "tests/plcsim/FaultPlan.h"
#include "tests/plcsim/PlcEngine.h"
#include "tests/plcsim/PlcState.h"
#include "tests/plcsim/RequestLog.h"

#include <QByteArray>

// The simulated PLC on the USB link for the seed writer: it answers each request as the simulator does and
// keeps the replies as a FuzzedPlc script, so that a seed takes a road as far as a real PLC would. Restarts are
// over at once. After `limit` requests it falls silent, so that the monitor's polling ends.
class RecordingPlc {
public:
    explicit RecordingPlc(const plcsim::PlcState& state, int limit = 100000);

    const QByteArray& Script() const { return m_script; }
    // The replies as the USB target's reads: each its length in a byte, then its bytes.
    const QByteArray& Reads() const { return m_reads; }
    // The reply to one request, kept in the script.
    QByteArray Answer(const QByteArray& request);

private:
    plcsim::PlcState m_state;
    plcsim::FaultPlan m_faults;
    plcsim::RequestLog m_log;
    plcsim::PlcEngine m_engine{m_state, m_faults, m_log};
    int m_left;
    QByteArray m_script;
    QByteArray m_reads;
    Fuzz::InstantClock m_clock;
    Clock::ScopedSource m_clockInstallation{m_clock};
    UsbBackend::ScopedFactory m_usb;
};
