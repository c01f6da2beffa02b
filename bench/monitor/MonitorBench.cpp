// One poll cycle of the online monitor with 100 watched 16-bit registers against the simulated PLC over loopback
// TCP, beside the same 102 frames (PLC information, PLC text, 100 register reads) sent by plain socket calls on
// one connection; the cycle alone, and with the monitor's 1 ms pause between cycles. Then WatchElement per call
// with 1,000 and 100,000 elements watched.
#include "comm/CCommConfig.h"
#include "comm/CPlcMonitor.h"
#include "comm/CommandFrame.h"
#include "comm/EthernetHeader.h"
#include "comm/ModbusRtuFrame.h"
#include "comm/MonitorEvents.h"
#include "platform/Clock.h"
#include "platform/ProgramFolder.h"
#include "tests/plcsim/Simulator.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <chrono>
#include <memory>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

namespace {

// Times the online monitor's poll against a simulated PLC reached over loopback TCP, beside a
// hand-built stream of the same frames sent on one socket. SimulatedPlc starts the simulator and
// writes a comm config pointing at it into a temporary program folder; it is made before any
// monitor is started. Register builds the watched elements that all three benchmarks share.
// CycleCounter turns the monitor's state events into a count that the cycle benchmark waits on.
constexpr int kWatched = 100;

// The simulated PLC on 127.0.0.1 and a program folder whose "comm.config" points at it.
class SimulatedPlc {
public:
    // The folder override is already in place when the body runs, so the config is written under
    // the temporary directory; the port is the one startTcp answers.
    SimulatedPlc() : m_sim(plcsim::PlcState::running()), m_folder(m_directory.path()) {
        port = m_sim.startTcp();
        CCommConfig settings;
        settings.ConnectionType = CCommConfig::kEthernet;
        settings.IpAddress = 0x7F000001;
        settings.TcpPort = port;
        WriteCommConfig(settings, CCommConfig::DefaultPath());
    }

    quint16 port = 0;

private:
    plcsim::Simulator m_sim;
    QTemporaryDir m_directory;
    // Declared after the directory, so the override ends before the directory is removed.
    ProgramFolder::ScopedOverride m_folder;
};

class CycleCounter : public MonitorEvents {
public:
    // Counts every MonitorState event whatever its argument; BM_MonitorCycle takes one event as
    // one cycle.
    void MonitorState(int) override { ++cycles; }
    int cycles = 0;
};

// Indices below 65536 give area 4 with addresses from 1 upward; later indices wrap into area 3, so
// 70,000 gives address 4465 in area 3.
CModAddr Register(int index) {
    CModAddr element;
    element.Width = 16;
    element.Addr = static_cast<uint16_t>(index % 65536 + 1);
    element.Area = index < 65536 ? 4 : 3;
    element.Count = 1;
    return element;
}

// Real time, but the monitor's pauses return at once, so its cycles follow each other directly.
class NoPauseClock final : public Clock::Source {
public:
    uint32_t TickCount() override {
        return static_cast<uint32_t>(
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
                .count());
    }
    // Only the sleep is dropped; TickCount still follows the steady clock in milliseconds, so
    // elapsed times read from it stay real.
    void Sleep(uint32_t) override {}
};

void WaitForCycles(const CycleCounter& counter, int cycles) {
    // Blocks in the event loop with no timeout until the count reaches the target.
    while (counter.cycles < cycles)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

// range(0): 1 with the pause between cycles, 0 without.
void BM_MonitorCycle(benchmark::State& state) {
    NoPauseClock noPause;
    std::unique_ptr<Clock::ScopedSource> clock;
    // With pause 0 the no-pause clock is installed for the whole function; with pause 1 the real
    // clock stays.
    if (state.range(0) == 0)
        clock = std::make_unique<Clock::ScopedSource>(noPause);
    SimulatedPlc plc;
    CycleCounter counter;
    CPlcMonitor monitor;
    monitor.SetEvents(&counter);
    std::vector<CModAddr> elements;
    for (int i = 0; i < kWatched; ++i)
        elements.push_back(Register(i));
    for (CModAddr& element : elements)
        monitor.WatchElement(element);
    monitor.StartMonitor();
    // The first two cycles, including the connection, are left outside the timed loop.
    WaitForCycles(counter, 2);
    for (auto _ : state) {
        // Each iteration watches the registers again, then waits for one more state event.
        for (CModAddr& element : elements)
            monitor.WatchElement(element);
        WaitForCycles(counter, counter.cycles + 1);
    }
    monitor.StopMonitor();
    state.counters["frames"] = kWatched + 2;
}

QByteArray Packet(const uint8_t* frame, int length) {
    uint8_t header[EthernetHeader::kSize];
    EthernetHeader::Write(header, static_cast<uint16_t>(length));
    return QByteArray(reinterpret_cast<const char*>(header), EthernetHeader::kSize) +
           QByteArray(reinterpret_cast<const char*>(frame), length);
}

bool ReadExactly(int fd, uint8_t* buffer, int size) {
    // recv may hand back only part of the data on a stream socket, so this loops; 0 (peer closed)
    // or an error ends it with false.
    for (int done = 0; done < size;) {
        const ssize_t n = ::recv(fd, buffer + done, static_cast<size_t>(size - done), 0);
        if (n <= 0)
            return false;
        done += static_cast<int>(n);
    }
    return true;
}

void BM_PlainSocketFrames(benchmark::State& state) {
    SimulatedPlc plc;
    std::vector<QByteArray> packets;
    uint8_t frame[64];
    // The scratch frame can be reused because Packet copies it into the returned QByteArray.
    packets.push_back(
        Packet(frame, CommandFrame::Build(CommandFrame::kNetworkStation, PlcCommand::Info, {}, frame, sizeof frame)));
    packets.push_back(Packet(
        frame, CommandFrame::Build(CommandFrame::kNetworkStation, PlcCommand::Text, "Oskavi", frame, sizeof frame)));
    for (int i = 0; i < kWatched; ++i) {
        // A Modbus RTU read of holding registers (function 3), starting register i big-endian,
        // count 1, then the CRC; AppendCrc's result is the frame length.
        frame[0] = 255;
        frame[1] = 3;
        ModbusRtuFrame::PutBigEndian(frame + 2, static_cast<uint16_t>(i));
        ModbusRtuFrame::PutBigEndian(frame + 4, 1);
        packets.push_back(Packet(frame, ModbusRtuFrame::AppendCrc(frame, 6)));
    }
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    const int one = 1;
    ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    sockaddr_in peer{};
    peer.sin_family = AF_INET;
    peer.sin_port = htons(plc.port);
    peer.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&peer), sizeof peer) != 0) {
        state.SkipWithError("no connection");
        return;
    }
    uint8_t reply[1024];
    for (auto _ : state) {
        for (const QByteArray& packet : packets) {
            ::send(fd, packet.constData(), static_cast<size_t>(packet.size()), MSG_NOSIGNAL);
            // Each request is answered before the next is sent: the header gives the frame length,
            // and the frame then overwrites the header in reply.
            if (!ReadExactly(fd, reply, EthernetHeader::kSize) ||
                !ReadExactly(fd, reply, EthernetHeader::FrameLength(reply))) {
                state.SkipWithError("no reply");
                break;
            }
        }
    }
    ::close(fd);
    state.counters["frames"] = kWatched + 2;
}

void BM_WatchElement(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    CPlcMonitor monitor;
    std::vector<CModAddr> elements;
    for (int i = 0; i < count; ++i) {
        elements.push_back(Register(i));
        monitor.AddWatch(elements.back());
    }
    size_t next = 0;
    for (auto _ : state) {
        monitor.WatchElement(elements[next]);
        // Round robin, so successive calls touch each element in turn instead of one.
        next = next + 1 == elements.size() ? 0 : next + 1;
    }
    // Items per second here means WatchElement calls per second.
    state.SetItemsProcessed(state.iterations());
}

} // namespace

BENCHMARK(BM_MonitorCycle)->ArgName("pause")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PlainSocketFrames)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_WatchElement)->Arg(1'000)->Arg(100'000);

int main(int argc, char** argv) {
    // WaitForCycles drives the Qt event loop, which needs this application object.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
