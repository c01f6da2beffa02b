#pragma once
#include "comm/LinkChannel.h"

#include <QByteArray>
#include <cstring>
#include <memory>

// A link channel whose incoming bytes a test or a fuzzer scripts: reads take them in order and fail, as
// a silent line does, once too few are left; writes are kept for inspection.
class ScriptedLinkChannel : public LinkChannel {
public:
    explicit ScriptedLinkChannel(QByteArray incoming = {}) : m_incoming(std::move(incoming)) {}

    void Feed(QByteArrayView bytes) { m_incoming.append(bytes); }
    const QByteArray& Written() const { return m_written; }
    qsizetype Unread() const { return m_incoming.size() - m_position; }

    bool Write(QByteArrayView bytes, Deadline) override {
        m_written.append(bytes);
        return true;
    }
    bool Read(uint8_t* buffer, int size, Deadline) override {
        if (Unread() < size) {
            m_position = m_incoming.size();
            return false;
        }
        std::memcpy(buffer, m_incoming.constData() + m_position, static_cast<size_t>(size));
        m_position += size;
        return true;
    }
    // Scripted bytes never arrive early, so there is nothing stale to drop.
    void DiscardInput() override {}

private:
    QByteArray m_incoming;
    QByteArray m_written;
    qsizetype m_position = 0;
};

// Puts a scripted channel with `incoming` under a serial or Ethernet link; the link owns it.
template <class Link> ScriptedLinkChannel* AttachScripted(Link& link, QByteArray incoming) {
    auto channel = std::make_unique<ScriptedLinkChannel>(std::move(incoming));
    ScriptedLinkChannel* const attached = channel.get();
    link.Attach(std::move(channel));
    return attached;
}
