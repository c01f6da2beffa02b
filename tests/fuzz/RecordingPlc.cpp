/*
 * Lets the seed writer record a PLC's replies. Every USB backend made while the recorder lives
 * sends each written frame to Answer, and the next read returns that frame's reply. Answer runs
 * the simulator's engine under one process-wide lock and applies restarts to the state at once. It
 * appends each reply to the read log and, cut to its payload, to the FuzzedPlc script.
 */
#include "tests/fuzz/RecordingPlc.h"

#include "tests/fuzz/FuzzedPlc.h"

#include <mutex>

namespace {

class RecordingDevice final : public UsbBackend {
public:
    explicit RecordingDevice(RecordingPlc& plc) : m_plc(plc) {}

    bool Open() override { return m_open = true; }
    void Close() override { m_open = false; }
    bool IsOpen() const override { return m_open; }
    bool Reset() override { return true; }
    bool Write(QByteArrayView frame, int) override {
        m_reply = m_plc.Answer(frame.toByteArray());
        return m_open;
    }
    // A read returns the last write's reply once, cut to maxBytes; a second read before another
    // write gets nothing.
    QByteArray Read(int maxBytes, int) override { return std::exchange(m_reply, {}).left(maxBytes); }

private:
    RecordingPlc& m_plc;
    bool m_open = false;
    QByteArray m_reply;
};

// The monitor asks from its worker thread.
std::mutex& Lock() {
    static std::mutex mutex;
    return mutex;
}

} // namespace

RecordingPlc::RecordingPlc(const plcsim::PlcState& state, int limit)
    : m_state(state), m_left(limit), m_usb([this] { return std::make_unique<RecordingDevice>(*this); }) {}

QByteArray RecordingPlc::Answer(const QByteArray& request) {
    std::lock_guard lock(Lock());
    // Past the limit the script has ended: the PLC is silent.
    if (m_left-- <= 0)
        return {};
    const plcsim::Reply reply = m_engine.handle(request, plcsim::Link::Usb, 0);
    if (reply.restart == plcsim::Reply::IntoBootLoader) {
        m_state.mode = 0;
        m_state.runState = 1;
    } else if (reply.restart == plcsim::Reply::AfterSystemUpdate) {
        m_state.mode = 1;
        m_state.runState = 1;
        m_state.systemVersion = reply.versionAfterRestart;
    }
    // Empty replies are logged too, as a zero length byte.
    m_reads += char(reply.frame.size()) + reply.frame;
    if (reply.frame.isEmpty()) {
        m_script += char(FuzzedPlc::Silent);
        return {};
    }
    // The payload between the frame's head (station and code, with mark and length for a command) and its check.
    const bool command = plcsim::PlcEngine::isCommandFrame(reply.frame);
    // Example: a command reply of 10 bytes keeps the four bytes at 5 to 8; other replies drop two
    // head bytes and two check bytes.
    const qsizetype head = command ? 5 : 2;
    const qsizetype check = command ? 1 : 2;
    m_script += FuzzedPlc::Reply(QByteArrayView(reply.frame).sliced(head, reply.frame.size() - head - check));
    return reply.frame;
}
