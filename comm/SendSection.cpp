/*
 * Names package sections and sends one to the PLC through the command tool. BeginDownload
 * announces the type, version, block count, size and checksum. DownloadBlock then sends the bytes
 * in frame-sized pieces with a running 16-bit index, and EndDownload closes the transfer. The
 * panel's status line and bar follow each step, and each failure after the name and transport
 * check shows an error box before returning false.
 */
#include "comm/SendSection.h"

#include "comm/CCommBase.h"
#include "comm/CQVCommTool.h"
#include "comm/LoaderPanel.h"
#include "comm/LoaderSession.h"
#include "comm/LoaderStrings.h"
#include "platform/PromptPort.h"
#include "project/PackageHeader.h"

#include <algorithm>
#include <limits>

namespace {

// Bytes of a request around a block's data: frame head, block index and checksum.
constexpr int kBlockOverhead = 8;
// Section types 21 to 28 are module firmware, numbered 1 to 8 in their names.
constexpr int kFirstModuleType = 21;
constexpr int kLastModuleType = 28;

} // namespace

QString SectionName(int sectionType) {
    using namespace LoaderStrings;
    switch (sectionType) {
    case 1:
        return QStringLiteral("PLC SYSTEM");
    case 2:
        return LoaderSession::Text(kUserData);
    case 3:
        return LoaderSession::Text(kDriver0);
    case 4:
        return LoaderSession::Text(kDriver1);
    case 11:
        return LoaderSession::Text(kUserProgram);
    case 12:
        return LoaderSession::Text(kConfiguration);
    case 13:
        return LoaderSession::Text(kProjectArchive);
    default:
        break;
    }
    if (sectionType >= kFirstModuleType && sectionType <= kLastModuleType)
        return LoaderSession::Text(kModuleFirmware, sectionType - kFirstModuleType + 1);
    return {};
}

bool SendSection(int sectionType, const LoaderSession& session, CQVCommTool& tool, const PackageSlot& slot,
                 QByteArrayView bytes) {
    using namespace LoaderStrings;
    LoaderPanel& panel = session.Panel();
    const QString name = SectionName(sectionType);
    // An unknown type or a tool without a transport returns false with no message.
    if (name.isEmpty() || !tool.Transport())
        return false;
    const qsizetype blockLength = tool.Transport()->GetMaxFrameSize() - kBlockOverhead;
    // Only as many bytes as both the slot and the given bytes allow are sent, while BeginDownload
    // still announces slot.Size.
    const qsizetype size = std::min<qsizetype>(slot.Size, bytes.size());
    // Rounds up: 500 bytes in 248-byte blocks make 3 blocks.
    const qsizetype blockCount = (size + blockLength - 1) / blockLength;
    session.SetStatus(kErasing);
    const QString writeFailed = LoaderSession::Text(kWriteFailed, name);
    // The request counts blocks in 16 bits; a larger section could never end.
    if (blockCount > std::numeric_limits<uint16_t>::max()) {
        session.Box(writeFailed, MB_ICONERROR);
        return false;
    }

    // Cleared first so that the code the tool sets on a failed begin can be told apart.
    tool.DownloadErrorCode = 0;
    if (!tool.BeginDownload(static_cast<uint8_t>(sectionType), static_cast<uint16_t>(slot.Version & 0xFFFF),
                            static_cast<uint16_t>(blockCount), slot.Size, slot.Sum)) {
        // A PLC without flash gets its own message; any other refusal names the section together
        // with the erase failure.
        if (tool.DownloadErrorCode == CQVCommTool::kNoFlash)
            session.Box(kNoFlash, MB_ICONERROR);
        else
            session.Box(name + QStringLiteral(",") + LoaderSession::Text(kEraseFailed), MB_ICONERROR);
        return false;
    }

    panel.SetStatusText(LoaderSession::Text(kDownloading) + name + QStringLiteral(":"));
    panel.SetPos(0);
    // The bar runs from 0 to blockCount, and StepIt moves it once per block.
    panel.SetRange(0, static_cast<int>(blockCount));
    // A section of size 0 still sends one empty block.
    qsizetype sent = 0;
    uint16_t index = 0;
    do {
        const qsizetype length = std::min(size - sent, blockLength);
        if (!tool.DownloadBlock(static_cast<int>(length), reinterpret_cast<const uint8_t*>(bytes.data() + sent),
                                index)) {
            session.Box(writeFailed, MB_ICONERROR);
            return false;
        }
        sent += length;
        // The block-count check above keeps this index within 16 bits.
        ++index;
        panel.StepIt();
    } while (sent < size);

    if (!tool.EndDownload()) {
        session.Box(writeFailed, MB_ICONERROR);
        return false;
    }
    // The bar is reset so the next section starts from empty.
    panel.SetPos(0);
    panel.SetStatusText(LoaderSession::Text(kWriteDone, name));
    return true;
}
