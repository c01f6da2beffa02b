/*
 * Joins the two ends of a fake USB link through one shared UsbChannel; every access takes the
 * channel's mutex. A host write calls the device's receiver synchronously under that lock. Device
 * replies queue in a deque, and a condition variable wakes a host read that waits for them. Claims
 * are numbered, so a close from a claim the device already broke cannot release a newer claim. A
 * write succeeds only after the device side has set its receiver and the host has opened the link.
 */
#include "tests/plcsim/UsbLink.h"

#include <chrono>

namespace plcsim {

bool UsbHostEndpoint::open(int* claim) {
    std::lock_guard lock(m_channel->mutex);
    // Being offline fails without counting a refused claim; only an open while the device is
    // already claimed counts as one.
    if (!m_channel->online)
        return false;
    if (m_channel->open) {
        ++m_channel->refusedClaims;
        return false;
    }
    ++m_channel->opens;
    m_channel->open = true;
    // Replies left from an earlier claim are dropped, so a new user never reads another user's
    // reply. Claim numbers start at 1, so 0 stays free to mean any claim in close().
    m_channel->replies.clear();
    if (claim != nullptr)
        *claim = ++m_channel->claim;
    return true;
}

void UsbHostEndpoint::close(int claim) {
    std::lock_guard lock(m_channel->mutex);
    // For example, claim 1 is broken by drop(), and another user opens as claim 2; close(1) then
    // returns and leaves claim 2 open.
    if (claim != 0 && claim != m_channel->claim)
        return;
    m_channel->open = false;
    m_channel->replies.clear();
}

bool UsbHostEndpoint::isOpen() const {
    std::lock_guard lock(m_channel->mutex);
    return m_channel->open;
}

void UsbHostEndpoint::reset() {
    std::lock_guard lock(m_channel->mutex);
    ++m_channel->resets;
}

bool UsbHostEndpoint::write(const QByteArray& frame) {
    // Handed over under the lock, so the PLC side cannot go away halfway through.
    std::lock_guard lock(m_channel->mutex);
    if (!m_channel->open || !m_channel->toDevice)
        return false;
    m_channel->toDevice(frame);
    return true;
}

QByteArray UsbHostEndpoint::read(int maxBytes, int timeoutMs) {
    std::unique_lock lock(m_channel->mutex);
    // Wakes on a reply or when the link closes. An empty result means a timeout or a close with
    // nothing queued, but replies queued before setOnline(false) can still be read.
    if (!m_channel->replied.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                                     [&] { return !m_channel->open || !m_channel->replies.empty(); }) ||
        m_channel->replies.empty())
        return {};
    // The whole entry is removed, so with a 10-byte reply and maxBytes 4, the other 6 bytes are
    // lost.
    QByteArray reply = m_channel->replies.front().left(maxBytes);
    m_channel->replies.pop_front();
    return reply;
}

int UsbHostEndpoint::opens() const {
    std::lock_guard lock(m_channel->mutex);
    return m_channel->opens;
}

int UsbHostEndpoint::refusedClaims() const {
    std::lock_guard lock(m_channel->mutex);
    return m_channel->refusedClaims;
}

int UsbHostEndpoint::resets() const {
    std::lock_guard lock(m_channel->mutex);
    return m_channel->resets;
}

void UsbDeviceSide::setReceiver(std::function<void(const QByteArray&)> receiver) {
    std::lock_guard lock(m_channel->mutex);
    m_channel->toDevice = std::move(receiver);
}

void UsbDeviceSide::reply(const QByteArray& bytes) {
    {
        std::lock_guard lock(m_channel->mutex);
        // A reply with no open claim is discarded.
        if (!m_channel->open)
            return;
        m_channel->replies.push_back(bytes);
    }
    // Notified after the lock is released, so a woken reader can take the mutex at once.
    m_channel->replied.notify_all();
}

void UsbDeviceSide::drop() {
    {
        std::lock_guard lock(m_channel->mutex);
        m_channel->open = false;
        // Unlike going offline, this also discards queued replies; waiting readers wake and return
        // empty.
        m_channel->replies.clear();
    }
    m_channel->replied.notify_all();
}

void UsbDeviceSide::setOnline(bool online) {
    {
        std::lock_guard lock(m_channel->mutex);
        m_channel->online = online;
        // Replies already sent stay readable: the reply to the boot command precedes the restart.
        if (!online)
            m_channel->open = false;
    }
    m_channel->replied.notify_all();
}

} // namespace plcsim
