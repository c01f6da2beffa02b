#pragma once

#include <QByteArray>
#include <QList>
#include <condition_variable>
#include <mutex>

namespace plcsim {

enum class Link { Tcp, Pty, Usb };

// One request as the simulator understood it, with its raw bytes and what became of it.
struct LoggedRequest {
    // Ignored: another station, or input that reached the pseudo-terminal while the PLC was offline.
    enum Outcome { Answered, Ignored, Malformed, Unanswered };

    Link link = Link::Tcp;
    qint64 atMs = 0; // since the simulator started
    bool modbus = false;
    int station = 0;
    int code = 0; // command code or Modbus function
    QByteArray raw;
    Outcome outcome = Answered;
    int blockIndex = -1;  // codes 0x11 and 0x14
    int sectionType = -1; // code 0x10
    int address = -1;     // Modbus wire address
    int quantity = -1;    // Modbus quantity (1 for functions 5 and 6)
};

// Thread-safe list of handled requests; tests wait on it instead of sleeping.
class RequestLog {
public:
    void append(const LoggedRequest& request);
    QList<LoggedRequest> entries() const;
    int size() const;

    // Waits until at least `count` requests were handled; false when `timeoutMs` passes first.
    bool waitForCount(int count, int timeoutMs = 10000) const;

private:
    mutable std::mutex m_mutex;
    mutable std::condition_variable m_changed;
    QList<LoggedRequest> m_entries;
};

} // namespace plcsim
