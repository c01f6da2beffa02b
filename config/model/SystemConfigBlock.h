#pragma once
#include "config/model/ByteRecord.h"

#include <array>
#include <cstddef>
#include <cstdint>

// The PLC's 1024-byte system configuration block as the project keeps it. Offsets, widths and codes are a
// format shared with the PLC firmware, gaps included.
using SystemConfigBlock = ByteRecord<1024>;

namespace SystemConfigLayout {
inline constexpr std::size_t kLayoutMarker = 0;     // u16: 1 for this layout, 0 in files of the older one
inline constexpr std::size_t kProjectInfoSize = 90; // the package writer's record over bytes 0 to 89
inline constexpr std::size_t kIOConfigArea = 100;
inline constexpr std::size_t kIOConfigAreaSize = 96;
inline constexpr std::size_t kRetentiveRanges = 221;
inline constexpr std::size_t kBDBoardSettings = 257;
inline constexpr std::size_t kOldModuleTable = 278; // 8 records of 8 bytes, read only when converting
inline constexpr std::size_t kOldModuleRecordSize = 8;
inline constexpr std::size_t kCanSettings = 342;
inline constexpr std::size_t kEthernetSettings = 382;
inline constexpr std::size_t kModuleSlotTable = 420;
inline constexpr std::size_t kSentToPlc = 1000; // bytes 1000 to 1023 never reach the PLC

inline constexpr uint16_t kCurrentLayoutMarker = 1;
inline constexpr int kMaxSerialPorts = 5;
inline constexpr std::array<std::size_t, kMaxSerialPorts> kSerialPortOffsets{197, 205, 213, 366, 374};
} // namespace SystemConfigLayout

// Copies a record out of the block at its offset.
template <class Record> Record LoadBlockRecord(const SystemConfigBlock& block, std::size_t offset) {
    Record record;
    block.CopyOut(offset, record.Bytes());
    return record;
}

// Writes a record back into the block at its offset; false (and nothing written) when it would not fit.
template <class Record> bool StoreBlockRecord(SystemConfigBlock& block, std::size_t offset, const Record& record) {
    return block.CopyIn(offset, record.Bytes());
}
