#pragma once

#include <QByteArray>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>

namespace plcsim {

// Shared between the two ends of the fake USB link: the replies waiting on the read pipe and the link's state.
struct UsbChannel {
    std::mutex mutex;
    std::condition_variable replied;
    std::deque<QByteArray> replies;
    bool open = false;
    bool online = true;
    int opens = 0;
    int refusedClaims = 0; // opens refused because the device was claimed already
    int claim = 0;         // number of the latest claim
    int resets = 0;
    std::function<void(const QByteArray&)> toDevice; // posts a written frame to the PLC; must not block
};

// The host's end of the fake USB link, in the shape of two bulk pipes: each write is one frame,
// each read takes one queued reply. A product USB backend fake can wrap it. Thread-safe.
class UsbHostEndpoint {
public:
    explicit UsbHostEndpoint(std::shared_ptr<UsbChannel> channel) : m_channel(std::move(channel)) {}

    // Claims the device as a real USB link does, for one user at a time: fails while it is claimed, and while
    // the PLC restarts or refuses connections. `claim`, when given, receives the claim's number.
    bool open(int* claim = nullptr);
    // Releases the claim; given a claim's number, only while that claim holds (not after the PLC broke the
    // link and another user claimed the device).
    void close(int claim = 0);
    bool isOpen() const;
    // The reset control code; counted only.
    void reset();

    bool write(const QByteArray& frame);
    // One reply cut to `maxBytes`, or empty when none comes within `timeoutMs`.
    QByteArray read(int maxBytes, int timeoutMs);

    int opens() const;
    int resets() const;
    int refusedClaims() const;

private:
    std::shared_ptr<UsbChannel> m_channel;
};

// The PLC's end of the fake USB link.
class UsbDeviceSide {
public:
    explicit UsbDeviceSide(std::shared_ptr<UsbChannel> channel) : m_channel(std::move(channel)) {}

    void setReceiver(std::function<void(const QByteArray&)> receiver);
    void reply(const QByteArray& bytes);
    // Breaks the link as a pulled cable would; the host must open again.
    void drop();
    void setOnline(bool online);

private:
    std::shared_ptr<UsbChannel> m_channel;
};

} // namespace plcsim
