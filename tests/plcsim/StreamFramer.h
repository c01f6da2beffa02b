#pragma once

#include <QByteArray>
#include <optional>

namespace plcsim {

// Cuts the byte stream of the pseudo-terminal into requests: a command frame when the second byte
// is 0xA5, else a Modbus frame sized by its function; anything else is dropped a byte at a time.
class PtyFramer {
public:
    void feed(const QByteArray& bytes) { m_buffer.append(bytes); }
    std::optional<QByteArray> next();
    void clear() { m_buffer.clear(); }

private:
    QByteArray m_buffer;
};

// Cuts a TCP stream at its 6-byte headers (00 00 00 02, big-endian length).
class TcpFramer {
public:
    void feed(const QByteArray& bytes) { m_buffer.append(bytes); }
    std::optional<QByteArray> next();
    // True once a header was wrong; the stream cannot be resynchronised then.
    bool broken() const { return m_broken; }

private:
    QByteArray m_buffer;
    bool m_broken = false;
};

} // namespace plcsim
