#pragma once
#include "comm/CommTimings.h"
#include "comm/CommandFrame.h"
#include "comm/PlcCommand.h"
#include "comm/PlcInfo.h"
#include "platform/Object.h"

#include <QByteArrayView>
#include <array>
#include <cstdint>
#include <memory>

class CCommBase;
class CCommConfig;
class CModAddr;
class ModuleSlotTable;

// The link object to one PLC: owns at most one transport, speaks the command-frame protocol and acts as
// Modbus RTU master for PLC elements. One request at a time, from one thread at a time; shows nothing.
class CQVCommTool : public CObject {
public:
    explicit CQVCommTool(const CommTimings& timings = CommTimings{});
    ~CQVCommTool() override;
    CQVCommTool(const CQVCommTool&) = delete;
    CQVCommTool& operator=(const CQVCommTool&) = delete;

    // Reply buffer size of every command.
    static constexpr int kReplyBufferSize = 5020;
    static constexpr int kPasswordSize = 16;
    // BeginDownload's error code when the PLC has not enough flash for the section.
    static constexpr int kNoFlash = 2;

    // True at once when a transport exists; otherwise creates and opens one, keeping none when that fails.
    bool Connect(const CCommConfig& settings);
    bool Disconnect();
    // Takes a link its caller has opened, in place of the one Connect would make (tests and fuzzing).
    void Attach(std::unique_ptr<CCommBase> transport);
    bool IsConnected() const { return m_transport != nullptr; }
    // Null when disconnected.
    CCommBase* Transport() const { return m_transport.get(); }

    bool GetPlcInfo(PlcInfo& info);
    bool StopPlc();
    bool RunPlc();
    bool EnterBootMode();
    bool ResetSlaveModules();
    // Module IDs and versions into slots 0 to 7 of `modules`; the other bytes stay as they were.
    bool GetModuleList(ModuleSlotTable& modules, int& count);
    // The text bytes without a terminator; fails when they do not fit `bufferSize`.
    bool ReadPlcText(uint8_t* buffer, int bufferSize, int& length);

    bool BeginDownload(uint8_t sectionType, uint16_t version, uint16_t blockCount, uint32_t size, uint32_t checksum);
    bool DownloadBlock(int length, const uint8_t* data, uint16_t blockIndex);
    bool EndDownload();
    // True with `refused` = 2 when the PLC does not allow the upload.
    bool BeginUpload(const uint8_t* password, uint32_t& size, uint32_t& reserved, uint16_t& reserved2,
                     uint16_t& blockCount, uint8_t& refused);
    // Whether the last request was answered by a well-formed reply carrying a status other than 1 (a refusal,
    // or BeginUpload's "not allowed"), rather than by no reply or a damaged one.
    bool LastReplyRefused() const { return m_lastReplyRefused; }
    // The block's data into `data`; fails when they do not fit `dataSize`.
    bool UploadBlock(uint16_t blockIndex, uint8_t* data, int dataSize, uint16_t& length);

    bool ModbusWrite(CModAddr& element);
    bool ModbusRead(CModAddr& element);

    int DownloadErrorCode = 0;
    int DefaultModbusStation = 255;

private:
    // Sends a request of `code` with `payload`, pauses, receives the reply and checks its echo. The reply
    // stays in m_reply; `replyLength` is its length field.
    bool Exchange(PlcCommand code, QByteArrayView payload, uint32_t pauseMs, int factor, int& replyLength);
    // Exchange of a request that must come back with status 1.
    bool Command(PlcCommand code, QByteArrayView payload, uint32_t pauseMs = 0, int factor = 1);
    uint8_t ReplyStatus() const { return m_reply[CommandFrame::kStatusOffset]; }
    uint8_t CommandStation() const;
    uint8_t ModbusStation() const;
    // Sends a Modbus request (its CRC appended) and receives a reply from the same station; false sets the
    // element's status to 2.
    bool ModbusExchange(CModAddr& element, uint8_t* request, int length, int& replyLength);

    CommTimings m_timings;
    std::unique_ptr<CCommBase> m_transport;
    std::array<uint8_t, kReplyBufferSize> m_reply{};
    bool m_lastReplyRefused = false;
};
