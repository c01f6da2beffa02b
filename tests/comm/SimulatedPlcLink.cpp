/*
 * Starts a simulated PLC on the chosen link and writes matching communication settings to the
 * default settings path; Settings loads them back for a tool. The simulator's serial station is
 * set to the same station the settings carry. Later changes go through ChangeSettings, which
 * alters the settings, or through the simulator itself.
 */
#include "tests/comm/SimulatedPlcLink.h"

SimulatedPlcLink::SimulatedPlcLink(Kind kind, const plcsim::PlcState& initial, Folder folder)
    : m_kind(kind), m_sim(initial), m_usb([this] { return std::make_unique<FakeUsbBackend>(m_sim.usb()); }) {
    if (folder == Folder::Own)
        m_folder.emplace();
    m_sim.update([](plcsim::PlcState& s) { s.serialStation = kStation; });
    CCommConfig settings;
    settings.TimeOut = kTimeOutMs;
    settings.Station = kStation;
    switch (kind) {
    case Kind::Tcp:
        settings.ConnectionType = CCommConfig::kEthernet;
        settings.IpAddress = 0x7F000001;
        settings.TcpPort = m_sim.startTcp();
        EXPECT_NE(settings.TcpPort, 0);
        break;
    case Kind::Pty:
        settings.ConnectionType = CCommConfig::kSerial;
        m_ptyPath = m_sim.startPty();
        settings.ComPortName = m_ptyPath;
        EXPECT_FALSE(m_ptyPath.isEmpty());
        break;
    case Kind::Usb:
        settings.ConnectionType = CCommConfig::kUsb;
        break;
    }
    Write(settings);
}

void SimulatedPlcLink::Write(const CCommConfig& settings) const {
    ASSERT_TRUE(WriteCommConfig(settings, CCommConfig::DefaultPath()));
}

CCommConfig SimulatedPlcLink::Settings() const {
    CCommConfig settings;
    settings.LoadCommSettings();
    return settings;
}

void SimulatedPlcLink::SetOpens(bool opens) {
    // A serial link is kept from opening by a path that does not exist; the other links by the
    // simulator refusing connections.
    if (m_kind == Kind::Pty)
        ChangeSettings([&](CCommConfig& s) { s.ComPortName = opens ? m_ptyPath : QStringLiteral("/nonexistent/tty"); });
    else
        m_sim.setRefuseConnections(!opens);
}

void SimulatedPlcLink::UseShortTimeOut() {
    ChangeSettings([](CCommConfig& s) { s.TimeOut = kShortTimeOutMs; });
}

CommTimings SimulatedPlcLink::ShortTimings() {
    // Only the Ethernet wait and the connect time-out are shortened; the serial time-out comes
    // from the settings UseShortTimeOut changes.
    CommTimings timings;
    timings.EthernetWaitUnitMs = kShortTimeOutMs;
    timings.ConnectTimeoutMs = kShortTimeOutMs;
    return timings;
}

const char* KindName(SimulatedPlcLink::Kind kind) {
    switch (kind) {
    case SimulatedPlcLink::Kind::Tcp:
        return "Tcp";
    case SimulatedPlcLink::Kind::Pty:
        return "Pty";
    case SimulatedPlcLink::Kind::Usb:
        return "Usb";
    }
    // Reached only for a value outside the three kinds.
    return "";
}
