/*
 * Simulates a PLC behind USB links, answering from a byte script. Each request written to a
 * FuzzedUsbDevice uses up the next script entry, whose low two bits choose silence, an unplug, a
 * raw reply or a reply framed around the request's station and code. Open links, the script
 * position and the record of exchanges are shared by all devices and kept under m_mutex. Tests
 * read them back through OpenLinks, Unread, Exchanges and LastValueSent.
 */
#include "tests/fuzz/FuzzedPlc.h"

#include "comm/CommandFrame.h"
#include "comm/ModbusRtuFrame.h"
#include "project/CModAddr.h"

#include <array>

namespace {

// One link's device: the script's answer to the last request waits on the read pipe.
class FuzzedUsbDevice final : public UsbBackend {
public:
    explicit FuzzedUsbDevice(FuzzedPlc& plc) : m_plc(plc) {}
    ~FuzzedUsbDevice() override { Close(); }

    // Closing first keeps a reopened device from being counted twice. TakeOpen refuses exactly one
    // open after an Unplugged entry.
    bool Open() override {
        Close();
        m_open = m_plc.TakeOpen();
        return m_open;
    }
    void Close() override {
        if (m_open)
            m_plc.Closed();
        m_open = false;
        m_pending.clear();
    }
    bool IsOpen() const override { return m_open; }
    bool Reset() override { return true; }
    // Every write uses up one script entry. Its reply waits for the next Read, and an Unplugged
    // entry makes the write report failure.
    bool Write(QByteArrayView frame, int) override {
        if (!m_open)
            return false;
        FuzzedPlc::Answer answer = m_plc.Take(frame);
        m_pending = std::move(answer.reply);
        return !answer.fails;
    }
    // A read hands out at most maxBytes of the waiting reply and drops the rest, so a second read
    // without a new write returns nothing.
    QByteArray Read(int maxBytes, int) override {
        const QByteArray reply = m_pending.left(maxBytes);
        m_pending.clear();
        return m_open ? reply : QByteArray();
    }

private:
    FuzzedPlc& m_plc;
    bool m_open = false;
    QByteArray m_pending;
};

// The request's station and code (or Modbus function) around `payload`, with its check.
QByteArray FrameAround(QByteArrayView request, QByteArrayView payload) {
    if (request.size() < 2)
        return {};
    std::array<uint8_t, 1024> frame{};
    const auto* bytes = reinterpret_cast<const uint8_t*>(request.data());
    // A second byte equal to the command mark, with a request long enough to hold the code, gets a
    // command frame. Anything else gets a Modbus RTU frame: station, function, payload and CRC.
    if (bytes[1] == CommandFrame::kMark && request.size() > CommandFrame::kCodeOffset) {
        const int length = CommandFrame::Build(bytes[0], static_cast<PlcCommand>(bytes[CommandFrame::kCodeOffset]),
                                               payload, frame.data(), static_cast<int>(frame.size()));
        return QByteArray(reinterpret_cast<const char*>(frame.data()), length);
    }
    frame[0] = bytes[0];
    frame[1] = bytes[1];
    std::copy(payload.begin(), payload.end(), frame.begin() + 2);
    // AppendCrc is given the length without the CRC: a 3-byte payload gives 5 bytes before the CRC
    // is appended.
    const int length = ModbusRtuFrame::AppendCrc(frame.data(), static_cast<int>(payload.size()) + 2);
    return QByteArray(reinterpret_cast<const char*>(frame.data()), length);
}

} // namespace

// The script is copied, so the caller's buffer need not outlive the PLC. The factory makes a new
// device for each link, and each device refers back to this object.
FuzzedPlc::FuzzedPlc(QByteArrayView script)
    : m_script(script.toByteArray()), m_usb([this] { return std::make_unique<FuzzedUsbDevice>(*this); }) {}

FuzzedPlc::~FuzzedPlc() = default;

int FuzzedPlc::OpenLinks() const {
    std::lock_guard lock(m_mutex);
    return m_openLinks;
}

qsizetype FuzzedPlc::Unread() const {
    std::lock_guard lock(m_mutex);
    return m_script.size() - m_position;
}

std::vector<FuzzedPlc::Exchange> FuzzedPlc::Exchanges() const {
    std::lock_guard lock(m_mutex);
    return m_exchanges;
}

QByteArray FuzzedPlc::LastValueSent(const CModAddr& element) const {
    std::lock_guard lock(m_mutex);
    // The search runs from the newest exchange back, looking for an 8-byte Modbus read (functions
    // 1 to 4) whose start address is the zero-based wire address: Addr 40 gives wire 39.
    const bool bit = element.Width == 1;
    const int wire = element.Addr - 1;
    for (auto it = m_exchanges.rbegin(); it != m_exchanges.rend(); ++it) {
        const auto* request = reinterpret_cast<const uint8_t*>(it->request.constData());
        // Modbus reads (functions 1 to 4) of the element's first bit or register.
        if (it->request.size() != 8 || request[1] < 1 || request[1] > 4 || (request[2] << 8 | request[3]) != wire)
            continue;
        // Offset 3 skips the station, function and byte count. A bit element takes one byte;
        // registers take 2 * Count bytes, and each pair is swapped out of the wire's
        // high-byte-first order.
        QByteArray value = it->reply.mid(3, bit ? 1 : 2 * element.Count);
        if (!bit) {
            for (qsizetype i = 0; i + 1 < value.size(); i += 2)
                std::swap(value[i], value[i + 1]);
        }
        return value;
    }
    return {};
}

QByteArray FuzzedPlc::Reply(QByteArrayView payload) {
    // Builds a script entry for Next to read: the Framed kind byte, a length byte, then the
    // payload.
    return QByteArray(1, char(Framed)) + char(payload.size()) + payload.toByteArray();
}

bool FuzzedPlc::TakeOpen() {
    std::lock_guard lock(m_mutex);
    if (m_unplugged) {
        m_unplugged = false;
        return false;
    }
    ++m_openLinks;
    return true;
}

void FuzzedPlc::Closed() {
    std::lock_guard lock(m_mutex);
    --m_openLinks;
}

FuzzedPlc::Answer FuzzedPlc::Take(QByteArrayView request) {
    std::lock_guard lock(m_mutex);
    // Every request is recorded, including those that got no reply or failed.
    const Answer answer = Next(request);
    m_exchanges.push_back({request.toByteArray(), answer.reply});
    return answer;
}

FuzzedPlc::Answer FuzzedPlc::Next(QByteArrayView request) {
    // An exhausted script answers like a Silent entry: no reply and no failure.
    if (m_position >= m_script.size())
        return {};
    // Only the low two bits choose the kind; the upper six bits of the byte are ignored.
    const auto kind = static_cast<Kind>(m_script[m_position++] & 3);
    if (kind == Silent)
        return {};
    if (kind == Unplugged) {
        m_unplugged = true;
        return {{}, true};
    }
    // A missing length byte at the script's end counts as 0. A length larger than what is left is
    // cut to what is left: a length of 200 with 5 bytes remaining gives a 5-byte payload.
    const qsizetype length = m_position < m_script.size() ? static_cast<uint8_t>(m_script[m_position++]) : 0;
    const QByteArrayView bytes =
        QByteArrayView(m_script).sliced(m_position, std::min(length, m_script.size() - m_position));
    m_position += bytes.size();
    return {kind == Framed ? FrameAround(request, bytes) : bytes.toByteArray(), false};
}
