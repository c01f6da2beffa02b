// Replies of the PLC through the links' byte seam: the input is what the serial line or the TCP connection
// delivers while the link object asks for everything it can ask. Every command frame the serial link
// accepts must be the frame the protocol would build from its station, code and payload.
#include "comm/CCommConfig.h"
#include "comm/CCommEthernet.h"
#include "comm/CCommSerial.h"
#include "comm/CQVCommTool.h"
#include "platform/Clock.h"
#include "tests/comm/ScriptedLinkChannel.h"
#include "tests/fuzz/FuzzSupport.h"
#include "tests/fuzz/InstantClock.h"
#include "tests/fuzz/LinkReplies.h"

#include <array>

namespace {

constexpr int kStation = 7;

// The serial link's own receive: each accepted frame must rebuild byte for byte from its parts.
void CheckSerialFrames(const QByteArray& input) {
    CCommConfig settings;
    settings.Station = kStation;
    CCommSerial serial;
    serial.Configure(&settings);
    AttachScripted(serial, input);
    std::array<uint8_t, CQVCommTool::kReplyBufferSize> frame{};
    while (serial.ReceiveCommandFrame(frame.data(), static_cast<int>(frame.size()), 1))
        Fuzz::RequireRebuilds(frame.data());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::Initialise();
    static Fuzz::InstantClock clock;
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
    Fuzz::AskEverything(overSerial);

    auto ethernet = std::make_unique<CCommEthernet>();
    AttachScripted(*ethernet, input);
    CQVCommTool overEthernet;
    overEthernet.Attach(std::move(ethernet));
    Fuzz::AskEverything(overEthernet);
    return 0;
}
