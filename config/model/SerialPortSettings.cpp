/*
 * Finds where a port's 7-byte record sits in the configuration block, then loads or stores it
 * there. OffsetOf turns away any index outside 0 to 4 before the block is touched.
 */
#include "config/model/SerialPortSettings.h"

std::optional<std::size_t> SerialPortSettings::OffsetOf(int portIndex) {
    if (portIndex < 0 || portIndex >= SystemConfigLayout::kMaxSerialPorts)
        return std::nullopt;
    // Indexes 0 to 2 sit 8 bytes apart at 197, 205 and 213, but indexes 3 and 4 jump to 366 and
    // 374.
    return SystemConfigLayout::kSerialPortOffsets[static_cast<std::size_t>(portIndex)];
}

SerialPortSettings SerialPortSettings::Load(const SystemConfigBlock& block, int portIndex) {
    const std::optional<std::size_t> offset = OffsetOf(portIndex);
    return offset ? LoadBlockRecord<SerialPortSettings>(block, *offset) : SerialPortSettings{};
}

bool SerialPortSettings::Store(SystemConfigBlock& block, int portIndex) const {
    const std::optional<std::size_t> offset = OffsetOf(portIndex);
    return offset && StoreBlockRecord(block, *offset, *this);
}
