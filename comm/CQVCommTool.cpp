/*
 * Speaks the PLC's command-frame protocol and acts as Modbus RTU master over whichever transport
 * Connect or Attach installed. Every command goes through Exchange, which builds the frame with
 * CommandFrame::Build, sends it, optionally pauses, receives into the shared m_reply buffer and
 * checks the echoed code. Command adds the demand that the status byte be 1. The typed methods
 * then read their fields from m_reply at fixed offsets, so each is done with a reply before the
 * next request overwrites it. Modbus requests use the same buffer through ModbusExchange.
 */
#include "comm/CQVCommTool.h"

#include "comm/CCommBase.h"
#include "comm/CCommConfig.h"
#include "comm/CCommSerial.h"
#include "comm/CommandFrame.h"
#include "comm/CreateTransport.h"
#include "comm/ModbusArea.h"
#include "comm/ModbusRtuFrame.h"
#include "config/model/ModuleSlotTable.h"
#include "platform/Clock.h"
#include "project/CModAddr.h"

#include <cstring>

namespace {

// Reply status values: 1 is success for every command, Info also accepts 100, BeginDownload's 3
// becomes kNoFlash and BeginUpload's 2 is a refusal.
constexpr uint8_t kDone = 1;
constexpr uint8_t kInfoDone = 100;
constexpr uint8_t kNoFlashStatus = 3;
constexpr uint8_t kUploadRefused = 2;
constexpr uint32_t kModuleListPauseMs = 100;
// Receive factor of the transfer commands, passed to ReceiveCommandFrame where the others pass 1.
constexpr int kTransferFactor = 2;
// Requests are built on the stack in this many bytes, which also caps DownloadBlock's data at 1016
// bytes.
constexpr int kRequestBufferSize = 1024;
// Requests that change the PLC's state or read its text carry it.
constexpr QByteArrayView CommandMagic("Oskavi");

// Reply lengths below which a reply lacks the fields its command reads.
constexpr int kInfoReplyLength = 17;
constexpr int kModuleReplyLength = 40;
constexpr int kUploadReplyLength = 19;
// Text replies have 7 fixed bytes (five header bytes, the status and the trailing checksum) and
// block replies 9, the checksum included.
constexpr int kTextHeader = 7;
constexpr int kBlockHeader = 9;
// GetModuleList fills this many slots whatever count the PLC reports.
constexpr int kModuleEntries = 8;

// Little-endian field readers and writers for command frames; Modbus fields go big-endian through
// ModbusRtuFrame instead.
uint16_t U16(const uint8_t* bytes) {
    return static_cast<uint16_t>(bytes[0] | (bytes[1] << 8));
}

uint32_t U32(const uint8_t* bytes) {
    return U16(bytes) | (static_cast<uint32_t>(U16(bytes + 2)) << 16);
}

void PutU16(uint8_t* bytes, uint16_t value) {
    bytes[0] = static_cast<uint8_t>(value & 0xFF);
    bytes[1] = static_cast<uint8_t>(value >> 8);
}

void PutU32(uint8_t* bytes, uint32_t value) {
    PutU16(bytes, static_cast<uint16_t>(value & 0xFFFF));
    PutU16(bytes + 2, static_cast<uint16_t>(value >> 16));
}

QByteArrayView Bytes(const uint8_t* bytes, int length) {
    return QByteArrayView(bytes, length);
}

} // namespace

CQVCommTool::CQVCommTool(const CommTimings& timings) : m_timings(timings) {}

CQVCommTool::~CQVCommTool() = default;

// A transport already present is kept, even when `settings` name another link, so switching links
// needs a Disconnect first; one that fails to open is closed and dropped.
bool CQVCommTool::Connect(const CCommConfig& settings) {
    if (m_transport)
        return true;
    m_transport = CreateTransport(settings, m_timings);
    if (!m_transport)
        return false;
    if (!m_transport->Open()) {
        m_transport->Close();
        m_transport.reset();
        return false;
    }
    return true;
}

bool CQVCommTool::Disconnect() {
    if (m_transport) {
        m_transport->Close();
        m_transport.reset();
    }
    return true;
}

// The old transport is closed first, so at most one is owned.
void CQVCommTool::Attach(std::unique_ptr<CCommBase> transport) {
    Disconnect();
    m_transport = std::move(transport);
}

// Serial links address their configured station; every other transport uses the fixed network
// station byte.
uint8_t CQVCommTool::CommandStation() const {
    const auto* serial = dynamic_cast<const CCommSerial*>(m_transport.get());
    return serial != nullptr ? static_cast<uint8_t>(serial->Station()) : CommandFrame::kNetworkStation;
}

uint8_t CQVCommTool::ModbusStation() const {
    const auto* serial = dynamic_cast<const CCommSerial*>(m_transport.get());
    return static_cast<uint8_t>(serial != nullptr ? serial->Station() : DefaultModbusStation);
}

// Cleared first, so any failure before a well-formed reply leaves LastReplyRefused false.
bool CQVCommTool::Exchange(PlcCommand code, QByteArrayView payload, uint32_t pauseMs, int factor, int& replyLength) {
    replyLength = 0;
    m_lastReplyRefused = false;
    if (!m_transport)
        return false;
    uint8_t request[kRequestBufferSize];
    const int length = CommandFrame::Build(CommandStation(), code, payload, request, kRequestBufferSize);
    // Build gives 0 when the payload does not fit, which counts as a failed send.
    if (length == 0 || !m_transport->Send(Bytes(request, length), 1))
        return false;
    if (pauseMs > 0)
        Clock::Sleep(pauseMs);
    if (!m_transport->ReceiveCommandFrame(m_reply.data(), kReplyBufferSize, factor))
        return false;
    // Taken from the reply's own length field; a length of 6 is refused because its byte 5 would
    // be the checksum rather than a status.
    replyLength = CommandFrame::Length(m_reply.data());
    // Every reply carries at least its code and one byte after it.
    if (replyLength <= CommandFrame::kShortest || m_reply[CommandFrame::kCodeOffset] != static_cast<uint8_t>(code))
        return false;
    // Set only after the echo check, so it marks intact replies whose status is not 1.
    m_lastReplyRefused = ReplyStatus() != kDone;
    return true;
}

bool CQVCommTool::Command(PlcCommand code, QByteArrayView payload, uint32_t pauseMs, int factor) {
    int replyLength = 0;
    // A failed exchange and a non-1 status both give false; LastReplyRefused tells them apart.
    return Exchange(code, payload, pauseMs, factor, replyLength) && ReplyStatus() == kDone;
}

bool CQVCommTool::GetPlcInfo(PlcInfo& info) {
    int replyLength = 0;
    // Fields run to byte 15 and the checksum sits at byte 16, hence the minimum length of 17.
    if (!Exchange(PlcCommand::Info, {}, 0, 1, replyLength) || replyLength < kInfoReplyLength)
        return false;
    if (ReplyStatus() != kDone && ReplyStatus() != kInfoDone)
        return false;
    info.Mode = m_reply[6];
    info.RunState = m_reply[7];
    info.DeviceId = U16(&m_reply[8]);
    info.Reserved = U16(&m_reply[10]);
    info.MainVersion = U16(&m_reply[12]);
    info.SystemVersion = U16(&m_reply[14]);
    return true;
}

bool CQVCommTool::StopPlc() {
    return Command(PlcCommand::Stop, CommandMagic);
}

bool CQVCommTool::RunPlc() {
    return Command(PlcCommand::Run, CommandMagic);
}

bool CQVCommTool::EnterBootMode() {
    return Command(PlcCommand::BootMode, CommandMagic);
}

bool CQVCommTool::ResetSlaveModules() {
    return Command(PlcCommand::ResetSlaves, CommandMagic, m_timings.ResetSlavesPauseMs);
}

bool CQVCommTool::GetModuleList(ModuleSlotTable& modules, int& count) {
    int replyLength = 0;
    if (!Exchange(PlcCommand::ModuleList, {}, kModuleListPauseMs, 1, replyLength) || ReplyStatus() != kDone ||
        replyLength < kModuleReplyLength)
        return false;
    // Byte 6 is the count; eight 4-byte entries (ID, then firmware version) fill bytes 7 to 38 and
    // the checksum is byte 39, hence length 40.
    count = m_reply[6];
    for (int slot = 0; slot < kModuleEntries; ++slot) {
        const uint8_t* entry = &m_reply[7 + 4 * slot];
        // Each record is read back and only its ID and version replaced, so the slot's other
        // fields survive.
        ModuleSlotRecord record = modules.Record(slot);
        record.SetID(static_cast<int16_t>(U16(entry)));
        record.SetFirmVersion(static_cast<int16_t>(U16(entry + 2)));
        modules.SetRecord(slot, record);
    }
    return true;
}

bool CQVCommTool::ReadPlcText(uint8_t* buffer, int bufferSize, int& length) {
    int replyLength = 0;
    // The text lies between byte 6 and the checksum. Example: length 12 gives 5 text bytes, bytes
    // 6 to 10; length 7 gives empty text and copies nothing.
    if (!Exchange(PlcCommand::Text, CommandMagic, 0, 1, replyLength) || ReplyStatus() != kDone ||
        replyLength < kTextHeader || replyLength - kTextHeader > bufferSize)
        return false;
    length = replyLength - kTextHeader;
    if (length > 0)
        std::memcpy(buffer, &m_reply[6], static_cast<size_t>(length));
    return true;
}

bool CQVCommTool::BeginDownload(uint8_t sectionType, uint16_t version, uint16_t blockCount, uint32_t size,
                                uint32_t checksum) {
    // Type at 0, version at 1, size at 3, checksum at 7 and block count at 11, all little-endian.
    uint8_t header[13];
    header[0] = sectionType;
    PutU16(header + 1, version);
    PutU32(header + 3, size);
    PutU32(header + 7, checksum);
    PutU16(header + 11, blockCount);
    int replyLength = 0;
    if (!Exchange(PlcCommand::BeginDownload, Bytes(header, sizeof header), 0, kTransferFactor, replyLength))
        return false;
    // Other statuses leave DownloadErrorCode as it was, so an earlier kNoFlash stays after a later
    // success.
    if (ReplyStatus() == kNoFlashStatus)
        DownloadErrorCode = kNoFlash;
    return ReplyStatus() == kDone;
}

bool CQVCommTool::DownloadBlock(int length, const uint8_t* data, uint16_t blockIndex) {
    // The frame is 6 bytes plus the 2-byte index plus the data, so 1016 data bytes exactly fill
    // 1024; a negative or larger length fails without sending.
    if (length < 0 || length > kRequestBufferSize - 8)
        return false;
    uint8_t payload[kRequestBufferSize];
    PutU16(payload, blockIndex);
    if (length > 0)
        std::memcpy(payload + 2, data, static_cast<size_t>(length));
    return Command(PlcCommand::DownloadBlock, Bytes(payload, length + 2), 0, kTransferFactor);
}

bool CQVCommTool::EndDownload() {
    return Command(PlcCommand::EndDownload, {});
}

bool CQVCommTool::BeginUpload(const uint8_t* password, uint32_t& size, uint32_t& reserved, uint16_t& reserved2,
                              uint16_t& blockCount, uint8_t& refused) {
    uint8_t payload[1 + kPasswordSize];
    payload[0] = 13;
    std::memcpy(payload + 1, password, kPasswordSize);
    int replyLength = 0;
    if (!Exchange(PlcCommand::BeginUpload, Bytes(payload, sizeof payload), 0, kTransferFactor, replyLength))
        return false;
    // A refusal returns true leaving the other outputs untouched; `refused` is written only here,
    // so otherwise it keeps the caller's value.
    if (ReplyStatus() == kUploadRefused) {
        refused = kUploadRefused;
        return true;
    }
    if (ReplyStatus() != kDone || replyLength < kUploadReplyLength)
        return false;
    // Size at 6, the two reserved fields at 10 and 14, block count at 16, checksum at 18: hence
    // length 19.
    size = U32(&m_reply[6]);
    reserved = U32(&m_reply[10]);
    reserved2 = U16(&m_reply[14]);
    blockCount = U16(&m_reply[16]);
    return true;
}

bool CQVCommTool::UploadBlock(uint16_t blockIndex, uint8_t* data, int dataSize, uint16_t& length) {
    uint8_t payload[2];
    PutU16(payload, blockIndex);
    int replyLength = 0;
    // Bytes 5 and 6 must repeat the block index and data start at byte 8. Example: length 265
    // gives 256 data bytes.
    if (!Exchange(PlcCommand::UploadBlock, Bytes(payload, sizeof payload), 0, kTransferFactor, replyLength) ||
        replyLength < kBlockHeader || U16(&m_reply[5]) != blockIndex || replyLength - kBlockHeader > dataSize)
        return false;
    length = static_cast<uint16_t>(replyLength - kBlockHeader);
    if (length > 0)
        std::memcpy(data, &m_reply[8], length);
    return true;
}

bool CQVCommTool::ModbusExchange(CModAddr& element, uint8_t* request, int length, int& replyLength) {
    // `length` excludes the CRC, and `request` needs room for the two CRC bytes this appends.
    length = ModbusRtuFrame::AppendCrc(request, length);
    // An exception reply, or one from another station, leaves the element unread as much as no reply does.
    if (!m_transport || !m_transport->Send(Bytes(request, length), 1) ||
        !m_transport->ReceiveModbusFrame(m_reply.data(), kReplyBufferSize, 1, replyLength) || replyLength < 4 ||
        m_reply[0] != request[0] || m_reply[1] != request[1]) {
        element.Status = 2;
        return false;
    }
    return true;
}

bool CQVCommTool::ModbusWrite(CModAddr& element) {
    // Width 1 writes one coil with function 5; other widths write Count registers, with function 6
    // for one and 16 for more.
    const bool bit = element.Width == 1;
    const int registers = bit ? 1 : element.Count;
    if (registers < 1 || !CModAddr::FitsValue(element.Width, registers))
        return false;
    uint8_t request[2 * CModAddr::kValueBytes + 11];
    request[0] = ModbusStation();
    // Element addresses are one-based: Addr 1 goes out as 0x0000.
    ModbusRtuFrame::PutBigEndian(request + 2, static_cast<uint16_t>(element.Addr - 1));
    int length = 6;
    if (bit) {
        request[1] = 5;
        // Only bit 0 of the first value byte counts: set sends 0xFF00, clear sends 0x0000.
        ModbusRtuFrame::PutBigEndian(request + 4, (element.Value[0] & 1) ? 0xFF00 : 0x0000);
    } else if (registers == 1) {
        request[1] = 6;
        // Value keeps each register low byte first, so byte 1 goes out before byte 0.
        request[4] = element.Value[1];
        request[5] = element.Value[0];
    } else {
        request[1] = 16;
        ModbusRtuFrame::PutBigEndian(request + 4, static_cast<uint16_t>(registers));
        request[6] = static_cast<uint8_t>(2 * registers);
        for (int i = 0; i < registers; ++i) {
            request[7 + 2 * i] = element.Value[2 * i + 1];
            request[8 + 2 * i] = element.Value[2 * i];
        }
        // Function 16 adds quantity and byte count: 7 bytes plus 2 per register before the CRC,
        // e.g. 13 bytes for 3 registers.
        length = 7 + 2 * registers;
    }
    int replyLength = 0;
    if (!ModbusExchange(element, request, length, replyLength))
        return false;
    // Single writes echo the whole request; a multiple write echoes its address and quantity.
    const int echoed = request[1] == 16 ? 6 : 8;
    // Either reply is 8 bytes with its CRC; a single write's echo matches all 8, a multiple
    // write's only its first 6.
    if (replyLength != 8 || std::memcmp(m_reply.data(), request, static_cast<size_t>(echoed)) != 0) {
        element.Status = 2;
        return false;
    }
    return true;
}

bool CQVCommTool::ModbusRead(CModAddr& element) {
    const bool bit = element.Width == 1;
    const int quantity = bit ? 1 : element.Count;
    const auto area = static_cast<ModbusArea>(element.Area);
    uint8_t function = 0;
    // Coils and discrete inputs need width 1, input and holding registers any other width; any
    // other pairing leaves function 0 and fails without sending or touching Status.
    if (bit && area == ModbusArea::Coils)
        function = 1;
    else if (bit && area == ModbusArea::DiscreteInputs)
        function = 2;
    else if (!bit && area == ModbusArea::InputRegisters)
        function = 4;
    else if (!bit && area == ModbusArea::HoldingRegisters)
        function = 3;
    if (function == 0 || quantity < 1 || !CModAddr::FitsValue(element.Width, quantity))
        return false;
    uint8_t request[8];
    request[0] = ModbusStation();
    request[1] = function;
    ModbusRtuFrame::PutBigEndian(request + 2, static_cast<uint16_t>(element.Addr - 1));
    ModbusRtuFrame::PutBigEndian(request + 4, static_cast<uint16_t>(quantity));
    int replyLength = 0;
    if (!ModbusExchange(element, request, 6, replyLength))
        return false;
    // The reply is station, function, byte count, data and a 2-byte CRC. Example: a coil gives 1
    // data byte and a 6-byte reply; 3 registers give 6 bytes and an 11-byte reply.
    const int byteCount = bit ? (quantity + 7) / 8 : 2 * quantity;
    if (m_reply[2] != byteCount || replyLength != byteCount + 5) {
        element.Status = 2;
        return false;
    }
    for (int i = 0; i < byteCount; ++i) {
        // Registers arrive high byte first and are kept low byte first.
        const int target = bit ? i : (i ^ 1);
        element.Value[static_cast<size_t>(target)] = m_reply[static_cast<size_t>(3 + i)];
    }
    // Early returns before a request goes out leave Status untouched; every failure after it sets
    // 2.
    element.Status = 0;
    return true;
}
