#pragma once

#include <QList>
#include <optional>

namespace plcsim {

// What a fault switch does to the reply of a request it matches.
enum class FaultKind {
    Status,           // command reply carries `value` as status (0: refused) and has no effect
    ModbusException,  // Modbus reply is exception `value` (0 gives 04)
    NoReply,          // the request is taken but never answered
    BadChecksum,      // the reply's checksum or CRC is wrong
    WrongStation,     // the reply's station byte is `value`
    WrongEcho,        // the reply echoes another command code or function
    Noise,            // `value` noise bytes (default 3) go out before the reply
    SplitReply,       // the reply goes out in two writes, `value` ms apart (default 20)
    Delay,            // the reply goes out after `value` ms
    Drop,             // the connection is closed instead of answering
    RefuseBlock,      // download or upload block with index `value` is refused
    WrongBlockIndex,  // an upload block reply carries the index plus one
    BareFfFf,         // the Modbus reply is the two bytes FF FF
    ByteCountMismatch, // a Modbus read reply's byte count is one less than its data
    Hold               // the reply goes out when the test releases the held replies
};

// Which requests a fault switch looks at.
struct FaultTarget {
    enum Kind { AnyRequest, Command, ModbusFunction } kind = AnyRequest;
    int code = 0;
    int blockIndex = -1; // 0 or more: only the download or upload block request (0x11, 0x14) with this index
    int section = -1;    // 0 or more: only requests of a download (0x10-0x12) of this section type

    static FaultTarget any() { return {}; }
    static FaultTarget command(int code) { return {Command, code}; }
    static FaultTarget modbus(int function) { return {ModbusFunction, function}; }
    static FaultTarget block(int code, int index) { return {Command, code, index}; }
    // The same target narrowed to the requests of one download section.
    FaultTarget inSection(int type) const {
        FaultTarget narrowed = *this;
        narrowed.section = type;
        return narrowed;
    }
};

// One switch: a kind, its target and how many more matching requests it applies to.
struct Fault {
    FaultKind kind = FaultKind::NoReply;
    FaultTarget target;
    int remaining = 1; // 0 or less: always
    int value = 0;
    int skip = 0; // matching requests let through untouched before the switch starts to apply
};

// The faults a matched request picked up, with their values.
struct AppliedFaults {
    QList<Fault> faults;

    bool has(FaultKind kind) const { return value(kind).has_value(); }
    std::optional<int> value(FaultKind kind) const;
};

// The armed fault switches; each matching request uses up one count of each switch it matches.
class FaultPlan {
public:
    void add(const Fault& fault) { m_faults.append(fault); }
    void clear() { m_faults.clear(); }

    // `blockIndex` is the block of a 0x11 or 0x14 request, `section` the section type of a 0x10 request or of
    // the download a 0x11 or 0x12 request belongs to; -1 where there is none.
    AppliedFaults take(bool modbus, int code, int blockIndex, int section = -1);

private:
    QList<Fault> m_faults;
};

} // namespace plcsim
