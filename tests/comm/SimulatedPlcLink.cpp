#include "tests/comm/SimulatedPlcLink.h"

SimulatedPlcLink::SimulatedPlcLink(Kind kind, const plcsim::PlcState& initial)
    : m_kind(kind), m_sim(initial), m_usb([this] { return std::make_unique<FakeUsbBackend>(m_sim.usb()); }) {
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
        settings.ComPortName = m_sim.startPty();
        EXPECT_FALSE(settings.ComPortName.isEmpty());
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

CommTimings SimulatedPlcLink::ShortTimings() {
    CommTimings timings;
    timings.EthernetWaitUnitMs = kTimeOutMs;
    timings.ConnectTimeoutMs = kTimeOutMs;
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
    return "";
}
