#pragma once
#include <cstdint>

// The vendor and product id of the PLC's USB device; the USB link touches no device with other ids. An
// installation whose PLCs carry other ids sets them with the keys "VendorId" and "ProductId" of section
// "USB" in "config.ini" in the program folder (decimal, or hexadecimal after "0x").
struct UsbDeviceId {
    uint16_t VendorId = 0;
    uint16_t ProductId = 0;

    bool operator==(const UsbDeviceId&) const = default;
};

// The ids our PLC family's USB device reports.
inline constexpr UsbDeviceId kPlcFamilyUsbDeviceId{0x1209, 0x0001};

// The ids from "config.ini", each falling back to the family's when missing or outside 1..0xFFFF.
UsbDeviceId ConfiguredUsbDeviceId();
