/*
 * Drives the link object through each request it has and checks that a command frame the link
 * accepted is the frame the protocol would build. AskEverything issues its requests in a fixed
 * order and ignores every result, so a reply script lines up with them one by one. RequireRebuilds
 * reads the frame's length from its header, rebuilds the frame from its station, code and payload,
 * and fails the run on any byte that differs.
 */
#include "tests/fuzz/LinkReplies.h"

#include "comm/CQVCommTool.h"
#include "comm/CommandFrame.h"
#include "config/model/ModuleSlotTable.h"
#include "project/CModAddr.h"
#include "tests/fuzz/FuzzSupport.h"

#include <array>

namespace Fuzz {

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
    // Areas 0 and 1 are asked for as single bits and areas 3 and 4 as 32-bit values, each at
    // address 10; each read is followed by a write of the same element.
    for (int area : {0, 1, 3, 4}) {
        CModAddr element;
        element.Area = area;
        element.Width = area >= 3 ? 32 : 1;
        element.Addr = 10;
        tool.ModbusRead(element);
        tool.ModbusWrite(element);
    }
}

void RequireRebuilds(const uint8_t* frame) {
    const int length = CommandFrame::Length(frame);
    // The payload starts after the header and is as long as the frame less kShortest, the bytes
    // every frame has whatever its payload.
    const QByteArrayView payload(frame + CommandFrame::kHeaderSize, length - CommandFrame::kShortest);
    std::array<uint8_t, CQVCommTool::kReplyBufferSize> rebuilt{};
    // Byte 0 is the station and the code byte is cast back to a command, so the rebuild starts
    // from exactly what the frame carried.
    const int rebuiltLength = CommandFrame::Build(frame[0], static_cast<PlcCommand>(frame[CommandFrame::kCodeOffset]),
                                                  payload, rebuilt.data(), static_cast<int>(rebuilt.size()));
    RequireSameBytes(QByteArray(reinterpret_cast<const char*>(frame), length),
                     QByteArray(reinterpret_cast<const char*>(rebuilt.data()), rebuiltLength), "command frame");
}

} // namespace Fuzz
