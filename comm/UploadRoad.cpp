/*
 * Runs one upload of a PLC's project archive, from connecting to the final question. Run connects
 * through the session, asks for the target file, then opens an empty archive file in a temporary
 * folder of its own. UploadArchive has RequestUpload get the announced size and block count behind
 * the password prompt, then reads the blocks into that file. UploadedArchive then turns the
 * archive into the chosen project file. After a successful connect, the link is disconnected on
 * every path before anything is unpacked.
 */
#include "comm/UploadRoad.h"

#include "comm/CQVCommTool.h"
#include "comm/LoaderPanel.h"
#include "comm/LoaderSession.h"
#include "comm/LoaderStrings.h"
#include "platform/PromptPort.h"
#include "platform/TextCodec.h"
#include "variant/VariantTraits.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <array>

namespace {

// BeginUpload's refused byte when the PLC does not allow the upload.
constexpr uint8_t kNotAllowedByte = 2;

} // namespace

UploadRoad::UploadRoad(LoaderSession& session) : m_session(session) {}

QString UploadRoad::Run() {
    using namespace LoaderStrings;
    CQVCommTool tool(m_session.Timings());
    PlcInfo info;
    if (!m_session.ConnectStep(tool, info))
        return {};
    // The target is chosen while still connected, so a cancelled dialog (an empty path) still
    // reaches the disconnect below.
    const QString target = ChooseTarget();
    // The received archive stays in a folder of this road alone, which goes afterwards.
    const QTemporaryDir folder(QDir::tempPath() + QStringLiteral("/tessaro-upload-XXXXXX"));
    const UploadedArchive uploaded(folder.path(), m_archiverTimeout);
    QFile archive(uploaded.ArchivePath());
    if (target.isEmpty() || !folder.isValid() || !archive.open(QIODevice::ReadWrite | QIODevice::Truncate)) {
        tool.Disconnect();
        return {};
    }
    const bool received = UploadArchive(tool, archive);
    // Closing flushes the file before its error state is read and before the archiver opens it by
    // path.
    archive.close();
    tool.Disconnect();
    if (!received || archive.error() != QFileDevice::NoError || !uploaded.SaveProjectAs(target)) {
        m_session.Box(kUploadFailed, MB_ICONERROR);
        return {};
    }
    // The path goes back only on Yes; on No the saved project still stays where it was written.
    return m_session.Box(LoaderSession::Text(kUploadDone, target), MB_YESNO | MB_ICONQUESTION) == IDYES ? target
                                                                                                        : QString();
}

QString UploadRoad::ChooseTarget() const {
    FileDialogRequest request;
    request.mode = FileDialogMode::Save;
    request.filter = QStringLiteral("Project File (*.szp)|*.szp||");
    request.defaultExtension = VariantTraits::Active().UploadDefaultExtension;
    request.overwritePrompt = true;
    request.parent = m_session.Panel().PromptParent();
    return PromptPort::ChooseFile(request);
}

bool UploadRoad::UploadArchive(CQVCommTool& tool, QFile& archive) const {
    using namespace LoaderStrings;
    LoaderPanel& panel = m_session.Panel();
    const QString name = LoaderSession::Text(kProjectArchive);
    m_session.SetStatus(kErasing);
    uint32_t size = 0;
    uint16_t blockCount = 0;
    if (!RequestUpload(tool, size, blockCount))
        return false;

    panel.SetStatusText(LoaderSession::Text(kUploading) + name + QStringLiteral(":"));
    panel.SetPos(0);
    panel.SetRange(0, blockCount);
    std::array<uint8_t, CQVCommTool::kReplyBufferSize> block;
    uint64_t received = 0;
    // Exactly the announced blocks, none beyond the announced size.
    for (uint16_t index = 0; index < blockCount; ++index) {
        block.fill(0);
        uint16_t length = 0;
        if (!tool.UploadBlock(index, block.data(), static_cast<int>(block.size()), length))
            return false;
        // The running total is checked before each write. With size 1000 and a first reply of 512,
        // a second reply of 520 reaches 1032 and ends the upload with nothing of it written.
        received += length;
        if (received > size || archive.write(reinterpret_cast<const char*>(block.data()), length) != length)
            return false;
        panel.StepIt();
    }
    // A transfer that delivered fewer bytes than announced, such as 900 of 1000, fails here.
    if (received != size)
        return false;
    panel.SetPos(0);
    panel.SetStatusText(LoaderSession::Text(kUploadSectionDone, name));
    return true;
}

bool UploadRoad::RequestUpload(CQVCommTool& tool, uint32_t& size, uint16_t& blockCount) const {
    using namespace LoaderStrings;
    for (;;) {
        const std::optional<QString> password = m_session.Panel().AskUploadPassword();
        if (!password)
            return false;
        // The array is zero-filled, so a short password is padded with zeros, and a long one is
        // cut to the field's size after the OEM conversion.
        std::array<uint8_t, CQVCommTool::kPasswordSize> bytes{};
        const QByteArray oem = TextCodec::ToOem(*password).left(CQVCommTool::kPasswordSize);
        std::copy(oem.begin(), oem.end(), bytes.begin());
        uint32_t reserved = 0;
        uint16_t reserved2 = 0;
        uint8_t refused = 0;
        // The two reserved outputs are filled by the call but not used.
        if (tool.BeginUpload(bytes.data(), size, reserved, reserved2, blockCount, refused)) {
            // Any refused byte other than the not-allowed value counts as acceptance.
            if (refused != kNotAllowedByte)
                return true;
            m_session.PlainBox(kUploadNotAllowed, MB_OK);
            return false;
        }
        // Only a refusal means a wrong password; no reply or a damaged one ends the upload.
        if (!tool.LastReplyRefused())
            return false;
        m_session.PlainBox(kWrongPassword, MB_OK);
    }
}
