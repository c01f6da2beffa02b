#pragma once
#include "comm/UsbDeviceId.h"

#include <cstdint>
#include <vector>

// What the USB link reads of a device's descriptors before it opens anything.
struct UsbEndpointInfo {
    // Bit 7 set: IN (device to host).
    uint8_t Address = 0;
    // The low two bits give the transfer type; 2 is bulk.
    uint8_t Attributes = 0;
};

struct UsbInterfaceInfo {
    int Number = 0;
    uint8_t Class = 0;
    std::vector<UsbEndpointInfo> Endpoints;
};

struct UsbDeviceInfo {
    UsbDeviceId Id;
    std::vector<UsbInterfaceInfo> Interfaces;
};

// A device the link may open: its place in the list, the interface to claim and the two bulk pipes.
struct UsbPlcCandidate {
    int Device = -1;
    int Interface = -1;
    uint8_t ReadEndpoint = 0;
    uint8_t WriteEndpoint = 0;
};

// The devices among `devices` that may be the PLC, in list order: the PLC's ids and a vendor-specific
// interface with exactly one bulk pipe each way. Nothing else is ever opened, claimed or detached from its
// driver, whatever its shape.
std::vector<UsbPlcCandidate> ChooseUsbPlc(const std::vector<UsbDeviceInfo>& devices, UsbDeviceId plc);
