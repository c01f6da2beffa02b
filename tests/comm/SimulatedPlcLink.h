#pragma once
#include "comm/CCommConfig.h"
#include "comm/CQVCommTool.h"
#include "comm/UsbBackend.h"
#include "tests/comm/CommConfigFolder.h"
#include "tests/comm/FakeUsbBackend.h"
#include "tests/plcsim/Simulator.h"

#include <gtest/gtest.h>
#include <optional>
#include <ostream>

// The simulated PLC served on one link, and "comm.config" of the test's own program folder pointing at it
// (127.0.0.1, its pseudo-terminal or the fake USB device).
class SimulatedPlcLink {
public:
    enum class Kind { Tcp, Pty, Usb };
    // Where "comm.config" goes: a program folder of the link's own, or the program folder already in force
    // (a test that set up a whole program folder first).
    enum class Folder { Own, Current };

    static constexpr int kStation = 7;
    // The link's time-out in "comm.config": the longest the connection settings allow, so that no reply of the
    // simulated PLC comes after it however loaded the machine is.
    static constexpr int kTimeOutMs = 10000;
    // The time-out of the tests about a time-out (UseShortTimeOut, ShortTimings): the shortest the connection
    // settings allow. A reply held back three times as long misses every wait, whose factor is at most 2.
    static constexpr int kShortTimeOutMs = 1000;
    static constexpr int kLateReplyMs = 3 * kShortTimeOutMs;

    explicit SimulatedPlcLink(Kind kind, const plcsim::PlcState& initial = plcsim::PlcState{},
                              Folder folder = Folder::Own);

    // The settings as a PLC operation gets them: read back from "comm.config".
    CCommConfig Settings() const;
    // Rewrites "comm.config" after `change`.
    template <class F> void ChangeSettings(F change) {
        CCommConfig settings = Settings();
        change(settings);
        Write(settings);
    }
    // Whether the link can be opened: TCP and USB refuse connections, the pseudo-terminal's path is replaced by
    // one that does not exist.
    void SetOpens(bool opens);
    // Writes the short time-out to "comm.config": for the tests about a time-out only.
    void UseShortTimeOut();
    // Connection timings short enough for the tests about a time-out; the others keep the program's own.
    static CommTimings ShortTimings();

    plcsim::Simulator& Sim() { return m_sim; }
    Kind LinkKind() const { return m_kind; }
    // The station byte command requests carry on this link.
    int CommandStation() const { return m_kind == Kind::Pty ? kStation : 0x5A; }
    int ModbusStation() const { return m_kind == Kind::Pty ? kStation : 255; }

private:
    void Write(const CCommConfig& settings) const;

    Kind m_kind;
    plcsim::Simulator m_sim;
    QString m_ptyPath;
    std::optional<CommConfigFolder> m_folder;
    UsbBackend::ScopedFactory m_usb;
};

const char* KindName(SimulatedPlcLink::Kind kind);

inline void PrintTo(SimulatedPlcLink::Kind kind, std::ostream* out) {
    *out << KindName(kind);
}
