#pragma once

#include "tests/plcsim/FaultPlan.h"
#include "tests/plcsim/PlcState.h"
#include "tests/plcsim/RequestLog.h"
#include "tests/plcsim/UsbLink.h"

#include <QString>
#include <QThread>
#include <memory>
#include <mutex>

namespace plcsim {

struct SimCore;
class SimWorker;

// A simulated PLC on its own thread, served on 127.0.0.1, a pseudo-terminal and a fake USB link.
// Every method may be called from the test thread while blocking clients talk to it.
class Simulator {
public:
    explicit Simulator(const PlcState& initial = PlcState{});
    ~Simulator();
    Simulator(const Simulator&) = delete;
    Simulator& operator=(const Simulator&) = delete;

    // Listens on 127.0.0.1; port 0 lets the kernel choose. Returns the port, 0 on failure.
    quint16 startTcp(quint16 port = 0);
    // Opens a raw pseudo-terminal pair and returns the slave path the host opens, empty on failure.
    QString startPty();
    UsbHostEndpoint& usb() { return m_usbHost; }

    PlcState state() const;
    // Runs `change` on the state under the simulator's lock.
    template <class F> void update(F change) {
        std::lock_guard lock(mutex());
        change(mutableState());
    }

    void addFault(const Fault& fault);
    void addFault(FaultKind kind, FaultTarget target, int count = 1, int value = 0) {
        addFault(Fault{kind, target, count, value});
    }
    void clearFaults();

    RequestLog& log();
    // TCP connections accepted, and of them those hung up on at once while another client was connected
    // (PlcState::oneTcpClient).
    int tcpConnections() const;
    int refusedTcpClients() const;
    // The most requests ever taken at one time without their replies sent: above 1 when a client sent a
    // request while another's reply was still delayed.
    int maxOutstanding() const;

    // Two users of the PLC on one link at a time, as the PLC sees them: TCP clients that connected while another
    // was connected, USB claims refused while the device was claimed, and requests on the pseudo-terminal that
    // came while the reply to another was still due (delayed or held).
    struct Collisions {
        int tcpClients = 0;
        int usbClaims = 0;
        int ptyRequests = 0;

        int total() const { return tcpClients + usbClaims + ptyRequests; }
    };
    Collisions collisions() const;

    // Restarts and the refuse switch take the PLC offline: TCP stops listening, USB opens fail,
    // the pseudo-terminal ignores its input.
    bool online() const;
    bool waitOnline(bool online, int timeoutMs = 10000) const;
    int restarts() const;
    bool waitForRestarts(int count, int timeoutMs = 10000) const;
    // Ends a restart now (the plan's offline time below 0 waits for this). A restart begins in the
    // step that writes its reply, so once that reply was read the restart is there to release.
    void releaseRestart();
    void setRefuseConnections(bool refuse);
    // Returns once the simulator's thread has finished the step it is in (a reply with its restart, say).
    void settle();
    // Sends the replies that the Hold fault keeps back, in the order of their requests.
    void releaseHeldReplies();
    // How many replies the Hold fault keeps back now.
    int heldReplies();

private:
    std::mutex& mutex() const;
    PlcState& mutableState();

    std::shared_ptr<UsbChannel> m_usbChannel;
    UsbHostEndpoint m_usbHost;
    std::unique_ptr<SimCore> m_core;
    QThread m_thread;
    SimWorker* m_worker = nullptr;
};

} // namespace plcsim
