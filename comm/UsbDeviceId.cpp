/*
 * Reads the PLC's USB ids from the program folder's configuration file, judging each key on its
 * own.
 */
#include "comm/UsbDeviceId.h"

#include "platform/ProfileFile.h"
#include "platform/ProgramFolder.h"

namespace {

uint16_t IdOrDefault(const ProfileFile& file, const QString& key, uint16_t defaultId) {
    const int32_t value = file.GetInt(QStringLiteral("USB"), key, defaultId);
    // A value of 0, a negative value or one past 0xFFFF, such as 70000, falls back to the family
    // id.
    return value >= 1 && value <= 0xFFFF ? static_cast<uint16_t>(value) : defaultId;
}

} // namespace

UsbDeviceId ConfiguredUsbDeviceId() {
    const ProfileFile file(ProgramFolder::File(QStringLiteral("config.ini")));
    return {IdOrDefault(file, QStringLiteral("VendorId"), kPlcFamilyUsbDeviceId.VendorId),
            IdOrDefault(file, QStringLiteral("ProductId"), kPlcFamilyUsbDeviceId.ProductId)};
}
