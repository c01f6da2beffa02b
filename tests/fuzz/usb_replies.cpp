// Replies of the PLC as the USB link reads them, one read from the device's read pipe per reply: the input is a
// run of reads, each a byte n and the n bytes the read delivers, while the link object, connected as the
// program connects it, asks for everything it can ask. The USB link takes a reply by its length and check alone:
// every command frame it accepts that carries the mark is the frame the protocol builds from its station, code and
// payload, and every Modbus frame it accepts ends in its CRC.
#include "comm/CCommConfig.h"
#include "comm/CCommUsb.h"
#include "comm/CQVCommTool.h"
#include "comm/CommandFrame.h"
#include "comm/ModbusRtuFrame.h"
#include "comm/UsbBackend.h"
#include "platform/Clock.h"
#include "tests/fuzz/FuzzSupport.h"
#include "tests/fuzz/InstantClock.h"
#include "tests/fuzz/LinkReplies.h"

#include <array>

namespace {

// Reads deliver the input's runs in turn, nothing once they are used up; writes succeed.
class ReadRuns final : public UsbBackend {
public:
    explicit ReadRuns(QByteArrayView input) : m_input(input) {}

    bool Open() override { return m_open = true; }
    void Close() override { m_open = false; }
    bool IsOpen() const override { return m_open; }
    bool Reset() override { return true; }
    bool Write(QByteArrayView, int) override { return m_open; }
    QByteArray Read(int maxBytes, int) override {
        if (m_input.isEmpty())
            return {};
        const qsizetype length = std::min<qsizetype>(static_cast<uint8_t>(m_input[0]), m_input.size() - 1);
        const QByteArray run = m_input.sliced(1, length).toByteArray();
        m_input = m_input.sliced(1 + length);
        return run.left(maxBytes);
    }
    bool UsedUp() const { return m_input.isEmpty(); }

private:
    QByteArrayView m_input;
    bool m_open = false;
};

void CheckFrames(QByteArrayView input) {
    const ReadRuns* runs = nullptr;
    const UsbBackend::ScopedFactory device([&] {
        auto created = std::make_unique<ReadRuns>(input);
        runs = created.get();
        return created;
    });
    CCommConfig settings;
    CCommUsb usb;
    usb.Configure(&settings);
    usb.Open();
    std::array<uint8_t, CQVCommTool::kReplyBufferSize> frame{};
    for (bool modbus = false; !runs->UsedUp(); modbus = !modbus) {
        int length = 0;
        if (modbus && usb.ReceiveModbusFrame(frame.data(), static_cast<int>(frame.size()), 1, length)) {
            std::array<uint8_t, CQVCommTool::kReplyBufferSize> rebuilt = frame;
            if (ModbusRtuFrame::AppendCrc(rebuilt.data(), length - 2) != length || rebuilt != frame)
                Fuzz::Fail("the USB link accepted a Modbus frame whose CRC does not hold");
        } else if (!modbus && usb.ReceiveCommandFrame(frame.data(), static_cast<int>(frame.size()), 1) &&
                   frame[1] == CommandFrame::kMark && CommandFrame::Length(frame.data()) >= CommandFrame::kShortest) {
            Fuzz::RequireRebuilds(frame.data());
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::Initialise();
    static Fuzz::InstantClock clock;
    const Clock::ScopedSource instant(clock);
    const QByteArrayView input(data, size);
    CheckFrames(input);

    const UsbBackend::ScopedFactory device([input] { return std::make_unique<ReadRuns>(input); });
    CQVCommTool tool;
    if (!tool.Connect(CCommConfig()))
        Fuzz::Fail("the USB link does not open");
    Fuzz::AskEverything(tool);
    tool.Disconnect();
    return 0;
}
