/*
 * Answers the simulator's command frames. handle() picks the reply station by link. dispatch()
 * applies any forced status and routes on the code at byte 4 to one handler per request, and
 * commandFrame() wraps the resulting payload under the same code. A download is a begin, numbered
 * blocks and an end, kept in m_download between requests; only a section whose block count, size
 * and byte sum all match reaches the shared PlcState through keepSection. Uploads are served block
 * by block from the stored archive once the password matches, and restarts with their later
 * version go back in the Reply.
 */
#include "tests/plcsim/CommandHandler.h"

#include "tests/plcsim/FrameBuilder.h"

#include <algorithm>
#include <array>

namespace plcsim {

namespace {

enum Code : std::uint8_t {
    Info = 1,
    Stop = 2,
    Run = 3,
    Boot = 4,
    ModuleList = 8,
    ResetSlaves = 9,
    Text = 10,
    BeginDownload = 0x10,
    DownloadBlock = 0x11,
    EndDownload = 0x12,
    BeginUpload = 0x13,
    UploadBlock = 0x14,
};

// First byte of most replies: the request's result.
constexpr std::uint8_t kDone = 1;
constexpr std::uint8_t kRefused = 0;
constexpr std::uint8_t kNotAllowed = 2;
constexpr std::uint8_t kNoFlash = 3;
constexpr int kPasswordBytes = 16;

QByteArray status(std::uint8_t s) {
    return QByteArray(1, static_cast<char>(s));
}

// Control commands must be exactly 12 bytes, with a fixed six-byte tag at offsets 5-10.
bool hasMagic(const QByteArray& frame) {
    return frame.size() == 12 && frame.mid(5, 6) == "Oskavi";
}

bool knownSection(int type) {
    return (type >= 1 && type <= 4) || (type >= 11 && type <= 13) || (type >= 21 && type <= 28);
}

// The stored password cut or zero-filled to 16 bytes, the width the begin-upload frame carries.
QByteArray padded(const QByteArray& password) {
    QByteArray p = password.left(kPasswordBytes);
    p.append(QByteArray(kPasswordBytes - p.size(), '\0'));
    return p;
}

// The upload password the package writer scrambled into configuration bytes 26-89.
QByteArray recoverPassword(const QByteArray& block) {
    // Output byte i is the block byte at b[i] minus i times the block byte at a[i], modulo 256.
    // Both tables index into the 64 bytes passed in.
    static constexpr std::array<int, 16> a{43, 3, 61, 8, 37, 52, 19, 37, 63, 12, 29, 55, 24, 5, 49, 21};
    static constexpr std::array<int, 16> b{2, 16, 25, 60, 33, 62, 14, 57, 9, 48, 13, 22, 32, 44, 10, 11};
    QByteArray password(kPasswordBytes, '\0');
    for (int i = 0; i < kPasswordBytes; ++i) {
        const int out = static_cast<std::uint8_t>(block.at(b[i]));
        const int in = static_cast<std::uint8_t>(block.at(a[i]));
        password[i] = static_cast<char>((out - in * i) & 0xFF);
    }
    return password;
}

bool isReadOnly(int code) {
    return code == Info || code == ModuleList;
}

bool isKnown(int code) {
    return (code >= Info && code <= Boot) || (code >= ModuleList && code <= Text) ||
           (code >= BeginDownload && code <= UploadBlock);
}

} // namespace

// The serial link answers with the configured serial station and every other link with the network
// station. An outcome that is not answered leaves reply.frame empty.
Reply CommandHandler::handle(const QByteArray& frame, Link link, const AppliedFaults& faults) {
    const int code = static_cast<std::uint8_t>(frame.at(4));
    const std::uint8_t station = link == Link::Pty ? static_cast<std::uint8_t>(m_state.serialStation) : kNetworkStation;
    Reply reply;
    const Outcome outcome = dispatch(frame, link, faults);
    if (!outcome.answered)
        return reply;
    reply.frame = commandFrame(station, static_cast<std::uint8_t>(code), outcome.payload);
    reply.restart = outcome.restart;
    reply.versionAfterRestart = outcome.version;
    return reply;
}

CommandHandler::Outcome CommandHandler::dispatch(const QByteArray& frame, Link link, const AppliedFaults& faults) {
    const int code = static_cast<std::uint8_t>(frame.at(4));
    const std::optional<int> forced = faults.value(FaultKind::Status);
    // A forced status other than done takes the request without its effect; reads still carry their data.
    if (!isKnown(code))
        return {{}, Reply::NoRestart, 0, false};
    // Upload blocks are excluded because their payload starts with a block index, not a status;
    // uploadBlock applies the Status fault itself. Read-only codes go on, so they still return
    // their data.
    if (forced && *forced != kDone && code != UploadBlock && !isReadOnly(code))
        return {status(static_cast<std::uint8_t>(*forced))};

    Outcome outcome;
    switch (code) {
    case Info:
        outcome = frame.size() == 6 ? info() : Outcome{status(kRefused)};
        break;
    case ModuleList:
        outcome = frame.size() == 6 ? modules() : Outcome{status(kRefused)};
        break;
    case Stop:
    case Run:
    case Boot:
    case ResetSlaves:
    case Text:
        // Every control command needs the tagged frame. Stop takes effect at once, while Run is
        // refused in mode 0 and leaves the run state as it was.
        if (!hasMagic(frame))
            return {status(kRefused)};
        if (code == Stop)
            m_state.runState = 1;
        if (code == Run && m_state.mode == 0)
            return {status(kRefused)};
        if (code == Run)
            m_state.runState = 0;
        if (code == ResetSlaves)
            ++m_state.slaveResets;
        outcome = code == Text ? text() : Outcome{status(kDone)};
        if (code == Boot)
            outcome.restart = Reply::IntoBootLoader;
        break;
    case BeginDownload:
        outcome = beginDownload(frame);
        break;
    case DownloadBlock:
        outcome = faults.has(FaultKind::RefuseBlock) ? Outcome{status(kRefused)} : downloadBlock(frame, link);
        break;
    case EndDownload:
        outcome = frame.size() == 6 ? endDownload() : Outcome{status(kRefused)};
        break;
    case BeginUpload:
        outcome = beginUpload(frame);
        break;
    case UploadBlock:
        outcome = uploadBlock(frame, faults);
        break;
    }
    // Here the handler has run, so a forced status only replaces the first byte. For example, a
    // forced 3 on Info returns the full info data with status 3.
    if (forced && code != UploadBlock && !outcome.payload.isEmpty())
        outcome.payload[0] = static_cast<char>(*forced);
    return outcome;
}

CommandHandler::Outcome CommandHandler::info() const {
    QByteArray p = status(kDone);
    p.append(static_cast<char>(m_state.mode));
    p.append(static_cast<char>(m_state.runState));
    appendLe16(p, m_state.deviceId);
    appendLe16(p, m_state.reserved);
    appendLe16(p, m_state.mainVersion);
    appendLe16(p, m_state.systemVersion);
    return {p};
}

// The count byte is followed by exactly 8 id/version pairs, with absent slots filled from a
// default Module; id 2013 is reported as 2011.
CommandHandler::Outcome CommandHandler::modules() const {
    QByteArray p = status(kDone);
    p.append(static_cast<char>(m_state.modules.size()));
    for (int i = 0; i < 8; ++i) {
        const Module m = i < m_state.modules.size() ? m_state.modules.at(i) : Module{};
        appendLe16(p, m.id == 2013 ? 2011 : m.id);
        appendLe16(p, m.version);
    }
    return {p};
}

// Each Text request takes the first queued text; an empty queue gives the status alone.
CommandHandler::Outcome CommandHandler::text() {
    QByteArray p = status(kDone);
    if (!m_state.texts.isEmpty())
        p.append(m_state.texts.takeFirst());
    return {p};
}

CommandHandler::Outcome CommandHandler::beginDownload(const QByteArray& frame) {
    // Any download under way is dropped first, so even a refused begin cancels the previous one.
    m_download.reset();
    if (frame.size() != 19)
        return {status(kRefused)};
    // Layout: type at byte 5, version at 6, size at 8, checksum at 12, block count at 16, and the
    // sum byte at 18.
    const int type = static_cast<std::uint8_t>(frame.at(5));
    if (!knownSection(type))
        return {status(kRefused)};
    // Strict mode refuses a download while running, and in mode 0 it accepts only section type 1.
    if (m_state.strictDownload && (running() || (m_state.mode == 0 && type != 1)))
        return {status(kRefused)};
    Download d;
    d.section.type = type;
    d.section.version = le16(frame, 6);
    d.section.size = le32(frame, 8);
    d.section.checksum = le32(frame, 12);
    d.section.blockCount = le16(frame, 16);
    if (d.section.size > m_state.flashBytes)
        return {status(kNoFlash)};
    m_download = d;
    return {status(kDone)};
}

CommandHandler::Outcome CommandHandler::downloadBlock(const QByteArray& frame, Link link) {
    if (!m_download || frame.size() < 8)
        return {status(kRefused)};
    // The data sits between the block index at bytes 5-6 and the trailing sum byte, so 8 bytes of
    // frame are not data.
    const QByteArray data = frame.mid(7, frame.size() - 8);
    // A refused block does not advance nextBlock, so the same index can be sent again. A block
    // that would push the section past its announced size is refused.
    if (data.size() > maxBlockBytes(link) || le16(frame, 5) != m_download->nextBlock ||
        m_download->section.bytes.size() + data.size() > static_cast<qsizetype>(m_download->section.size))
        return {status(kRefused)};
    ++m_download->nextBlock;
    m_download->section.bytes.append(data);
    for (char c : data)
        m_download->sum += static_cast<std::uint8_t>(c);
    return {status(kDone)};
}

CommandHandler::Outcome CommandHandler::endDownload() {
    if (!m_download)
        return {status(kRefused)};
    const Download d = *m_download;
    // Cleared before the checks, so a failed end also needs a new begin.
    m_download.reset();
    const ReceivedSection& s = d.section;
    // An empty section is announced with 0 blocks and still sent as one empty block.
    const bool countHolds = d.nextBlock == s.blockCount || (s.size == 0 && s.blockCount == 0 && d.nextBlock <= 1);
    if (!countHolds || s.bytes.size() != static_cast<qsizetype>(s.size) || d.sum != s.checksum)
        return {status(kRefused)};
    Outcome outcome{status(kDone)};
    keepSection(s, outcome);
    return outcome;
}

// Every completed section is appended. Types 1 and 21 onwards carry over the 1000 offset of the
// current version: with a system version of 1205, a section version of 206 is reported as 1206
// after the restart. A module type outside the module list changes nothing else.
void CommandHandler::keepSection(const ReceivedSection& section, Outcome& outcome) {
    m_state.sections.append(section);
    const int type = section.type;
    if (type == 1) {
        if (m_state.restart.updateWaitsForResetKey)
            return;
        outcome.restart = Reply::AfterSystemUpdate;
        outcome.version = static_cast<std::uint16_t>(section.version + (m_state.systemVersion >= 1000 ? 1000 : 0));
    } else if (type >= 21 && type - 21 < m_state.modules.size()) {
        Module& m = m_state.modules[type - 21];
        m.version = static_cast<std::uint16_t>(section.version + (m.version >= 1000 ? 1000 : 0));
    } else if (type == 12) {
        m_state.configuration = section.bytes;
        // A configuration shorter than 90 bytes leaves the previous upload permission and password
        // in place. Byte 25 equal to 1 allows upload, and bytes 26-89 hold the password.
        if (section.bytes.size() >= 90) {
            m_state.uploadAllowed = section.bytes.at(25) == 1;
            m_state.uploadPassword = m_state.uploadAllowed ? recoverPassword(section.bytes.mid(26, 64)) : QByteArray();
        }
    } else if (type == 13) {
        m_state.archive = section.bytes;
    }
}

// Ceiling division after clamping the block size to 1-247. For example, a 500-byte archive in
// 200-byte blocks gives 3 blocks, and an empty archive gives 0.
int CommandHandler::uploadBlockCount() const {
    const int size = std::clamp(m_state.uploadBlockSize, 1, 247);
    return static_cast<int>((m_state.archive.size() + size - 1) / size);
}

// The frame is 23 bytes, with section 13 at byte 5 and a 16-byte password at byte 6. Announced
// size or block values of 0 or more replace the archive's real figures in the reply.
CommandHandler::Outcome CommandHandler::beginUpload(const QByteArray& frame) const {
    if (frame.size() != 23 || static_cast<std::uint8_t>(frame.at(5)) != 13)
        return {status(kRefused)};
    if (m_state.archive.isEmpty() || !m_state.uploadAllowed)
        return {status(kNotAllowed)};
    if (frame.mid(6, kPasswordBytes) != padded(m_state.uploadPassword))
        return {status(kRefused)};
    QByteArray p = status(kDone);
    const int size = m_state.announcedUploadSize >= 0 ? m_state.announcedUploadSize : int(m_state.archive.size());
    const int blocks = m_state.announcedUploadBlocks >= 0 ? m_state.announcedUploadBlocks : uploadBlockCount();
    appendLe32(p, static_cast<std::uint32_t>(size));
    appendLe32(p, 0);
    appendLe16(p, 0);
    appendLe16(p, static_cast<std::uint16_t>(blocks));
    return {p};
}

// The reply starts with the 16-bit index and a zero byte instead of a status. A refusal is index
// FFFF with no data. Block i covers archive bytes i*size up to (i+1)*size, so the last block may
// be shorter.
CommandHandler::Outcome CommandHandler::uploadBlock(const QByteArray& frame, const AppliedFaults& faults) const {
    QByteArray p;
    const int index = frame.size() == 8 ? le16(frame, 5) : -1;
    const bool refused = faults.has(FaultKind::RefuseBlock) ||
                         (faults.has(FaultKind::Status) && faults.value(FaultKind::Status) != kDone);
    if (index < 0 || index >= uploadBlockCount() || !m_state.uploadAllowed || refused) {
        appendLe16(p, 0xFFFF);
        p.append('\0');
        return {p};
    }
    const int size = std::clamp(m_state.uploadBlockSize, 1, 247);
    appendLe16(p, static_cast<std::uint16_t>(faults.has(FaultKind::WrongBlockIndex) ? index + 1 : index));
    p.append('\0');
    p.append(m_state.archive.mid(static_cast<qsizetype>(index) * size, size));
    return {p};
}

} // namespace plcsim
