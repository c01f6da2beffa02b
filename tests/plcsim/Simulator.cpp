/*
 * Runs a simulated PLC on its own QThread. A SimCore holds the state, and a SimWorker owns the
 * sockets, pseudo-terminal and timers on that thread. Calls that touch the worker are posted to
 * its thread with BlockingQueuedConnection, so they run there and the caller waits for their
 * result. Reads of counters and state go straight to SimCore under its mutex. The USB host
 * endpoint shares one UsbChannel with the worker's device side, so its counters come from the
 * channel's own lock instead.
 */
#include "tests/plcsim/Simulator.h"

#include "tests/plcsim/SimCore.h"
#include "tests/plcsim/SimWorker.h"

#include <chrono>

namespace plcsim {

// Members are built in declaration order, so the channel exists before the host endpoint and the
// worker take shared ownership of it.
Simulator::Simulator(const PlcState& initial)
    : m_usbChannel(std::make_shared<UsbChannel>()), m_usbHost(m_usbChannel),
      m_core(std::make_unique<SimCore>(initial)) {
    m_thread.setObjectName("plcsim");
    // The worker has no parent, which moveToThread requires; it is moved before the thread starts,
    // so its events run only on the simulator's thread.
    m_worker = new SimWorker(*m_core, m_usbChannel);
    m_worker->moveToThread(&m_thread);
    m_thread.start();
}

Simulator::~Simulator() {
    // The worker is deleted on its own thread, where its sockets and notifiers live; blocking
    // until that is done means the thread quits only after they are gone. Like every blocking call
    // here, this must not run on the simulator's thread itself, or it would deadlock.
    QMetaObject::invokeMethod(
        m_worker, [worker = m_worker] { delete worker; }, Qt::BlockingQueuedConnection);
    m_thread.quit();
    m_thread.wait();
}

quint16 Simulator::startTcp(quint16 port) {
    quint16 result = 0;
    // Capturing `result` by reference is sound because the call returns only after the lambda has
    // run.
    QMetaObject::invokeMethod(
        m_worker, [&] { result = m_worker->startTcp(port); }, Qt::BlockingQueuedConnection);
    return result;
}

QString Simulator::startPty() {
    QString result;
    QMetaObject::invokeMethod(
        m_worker, [&] { result = m_worker->startPty(); }, Qt::BlockingQueuedConnection);
    return result;
}

// The state is copied under the lock, so the caller gets one consistent snapshot.
PlcState Simulator::state() const {
    std::lock_guard lock(m_core->mutex);
    return m_core->state;
}

std::mutex& Simulator::mutex() const {
    return m_core->mutex;
}

// Takes no lock; only update() uses it, and update() already holds mutex().
PlcState& Simulator::mutableState() {
    return m_core->state;
}

void Simulator::addFault(const Fault& fault) {
    std::lock_guard lock(m_core->mutex);
    m_core->faults.add(fault);
}

void Simulator::clearFaults() {
    std::lock_guard lock(m_core->mutex);
    m_core->faults.clear();
}

RequestLog& Simulator::log() {
    return m_core->log;
}

int Simulator::tcpConnections() const {
    std::lock_guard lock(m_core->mutex);
    return m_core->tcpConnections;
}

int Simulator::refusedTcpClients() const {
    std::lock_guard lock(m_core->mutex);
    return m_core->refusedTcpClients;
}

int Simulator::maxOutstanding() const {
    std::lock_guard lock(m_core->mutex);
    return m_core->maxOutstanding;
}

// The core lock is released before the USB count is read, so the core mutex and the channel mutex
// are never held together.
Simulator::Collisions Simulator::collisions() const {
    Collisions counted;
    {
        std::lock_guard lock(m_core->mutex);
        counted.tcpClients = m_core->secondTcpClients;
        counted.ptyRequests = m_core->crossedPtyRequests;
    }
    counted.usbClaims = m_usbHost.refusedClaims();
    return counted;
}

bool Simulator::online() const {
    std::lock_guard lock(m_core->mutex);
    return m_core->online;
}

// Returns true at once if the state already matches, and false if it still differs after the
// timeout.
bool Simulator::waitOnline(bool online, int timeoutMs) const {
    std::unique_lock lock(m_core->mutex);
    return m_core->onlineChanged.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                                          [&] { return m_core->online == online; });
}

int Simulator::restarts() const {
    std::lock_guard lock(m_core->mutex);
    return m_core->restarts;
}

bool Simulator::waitForRestarts(int count, int timeoutMs) const {
    std::unique_lock lock(m_core->mutex);
    // Returns once the count reaches `count`, so asking for 2 when 3 restarts happened returns
    // true at once.
    return m_core->onlineChanged.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                                          [&] { return m_core->restarts >= count; });
}

void Simulator::releaseRestart() {
    QMetaObject::invokeMethod(
        m_worker, [this] { m_worker->releaseRestart(); }, Qt::BlockingQueuedConnection);
}

void Simulator::setRefuseConnections(bool refuse) {
    QMetaObject::invokeMethod(
        m_worker, [this, refuse] { m_worker->setRefusing(refuse); }, Qt::BlockingQueuedConnection);
}

// Queued events run in order, so when this empty call returns, everything posted before it has
// run.
void Simulator::settle() {
    QMetaObject::invokeMethod(
        m_worker, [] {}, Qt::BlockingQueuedConnection);
}

void Simulator::releaseHeldReplies() {
    QMetaObject::invokeMethod(
        m_worker, [this] { m_worker->releaseHeldReplies(); }, Qt::BlockingQueuedConnection);
}

// The held replies are touched only on the worker's thread, so even this count is read there.
int Simulator::heldReplies() {
    int held = 0;
    QMetaObject::invokeMethod(
        m_worker, [&] { held = m_worker->heldReplies(); }, Qt::BlockingQueuedConnection);
    return held;
}

} // namespace plcsim
