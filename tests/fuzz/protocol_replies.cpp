// Replies of the PLC through the links' byte seam: the input is what the serial line or the TCP connection
// delivers while the link object asks for everything it can ask. Every command frame the serial link
// accepts must be the frame the protocol would build from its station, code and payload.
#include "comm/CCommConfig.h"
#include "comm/CCommEthernet.h"
#include "comm/CCommSerial.h"
#include "comm/CQVCommTool.h"
#include "comm/CommandFrame.h"
#include "config/model/ModuleSlotTable.h"
#include "platform/Clock.h"
#include "project/CModAddr.h"
#include "tests/comm/ScriptedLinkChannel.h"
#include "tests/fuzz/FuzzSupport.h"

#include <array>

namespace {

constexpr int kStation = 7;

// Pauses between requests cost nothing here.
class InstantClock final : public Clock::Source {
public:
    uint32_t TickCount() override { return 0; }
    void Sleep(uint32_t) override {}
};

// Every request the link object makes, in turn, while replies last.
void AskEverything(CQVCommTool& tool) {
    PlcInfo info;
    tool.GetPlcInfo(info);
    tool.StopPlc();
    tool.RunPlc();
    ModuleSlotTable modules;
    int count = 0;
    tool.GetModuleList(modules, count);
    std::array<uint8_t, 1024> text{};
    int length = 0;
    tool.ReadPlcText(text.data(), static_cast<int>(text.size()), length);
    tool.BeginDownload(11, 1, 2, 100, 0x1234);
    const std::array<uint8_t, 56> block{};
    tool.DownloadBlock(static_cast<int>(block.size()), block.data(), 0);
    tool.EndDownload();
    const std::array<uint8_t, CQVCommTool::kPasswordSize> password{};
    uint32_t size = 0, reserved = 0;
    uint16_t reserved2 = 0, blockCount = 0;
    uint8_t refused = 0;
    tool.BeginUpload(password.data(), size, reserved, reserved2, blockCount, refused);
    std::array<uint8_t, 256> data{};
    uint16_t blockLength = 0;
    tool.UploadBlock(0, data.data(), static_cast<int>(data.size()), blockLength);
    for (int area : {0, 1, 3, 4}) {
        CModAddr element;
        element.Area = area;
        element.Width = area >= 3 ? 32 : 1;
        element.Addr = 10;
        tool.ModbusRead(element);
        tool.ModbusWrite(element);
    }
}

// The serial link's own receive: each accepted frame must rebuild byte for byte from its parts.
void CheckSerialFrames(const QByteArray& input) {
    CCommConfig settings;
    settings.Station = kStation;
    CCommSerial serial;
    serial.Configure(&settings);
    AttachScripted(serial, input);
    std::array<uint8_t, CQVCommTool::kReplyBufferSize> frame{};
    while (serial.ReceiveCommandFrame(frame.data(), static_cast<int>(frame.size()), 1)) {
        const int length = CommandFrame::Length(frame.data());
        const QByteArrayView payload(frame.data() + CommandFrame::kCodeOffset + 1,
                                     length - CommandFrame::kCodeOffset - 2);
        std::array<uint8_t, CQVCommTool::kReplyBufferSize> rebuilt{};
        const int rebuiltLength =
            CommandFrame::Build(frame[0], static_cast<PlcCommand>(frame[CommandFrame::kCodeOffset]), payload,
                                rebuilt.data(), static_cast<int>(rebuilt.size()));
        Fuzz::RequireSameBytes(QByteArray(reinterpret_cast<const char*>(frame.data()), length),
                               QByteArray(reinterpret_cast<const char*>(rebuilt.data()), rebuiltLength),
                               "command frame");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::Initialise();
    static InstantClock clock;
    const Clock::ScopedSource instant(clock);
    const QByteArray input = Fuzz::Bytes(data, size);
    CheckSerialFrames(input);

    CCommConfig settings;
    settings.Station = kStation;
    auto serial = std::make_unique<CCommSerial>();
    serial->Configure(&settings);
    AttachScripted(*serial, input);
    CQVCommTool overSerial;
    overSerial.Attach(std::move(serial));
    AskEverything(overSerial);

    auto ethernet = std::make_unique<CCommEthernet>();
    AttachScripted(*ethernet, input);
    CQVCommTool overEthernet;
    overEthernet.Attach(std::move(ethernet));
    AskEverything(overEthernet);
    return 0;
}
