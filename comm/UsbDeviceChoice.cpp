/*
 * Narrows enumerated USB descriptors down to the devices the link may open, judging only reported
 * ids and interface shapes, before any device is touched.
 */
#include "comm/UsbDeviceChoice.h"

namespace {

constexpr uint8_t kVendorSpecificClass = 0xFF;
constexpr uint8_t kTransferTypeMask = 0x03;
constexpr uint8_t kBulkTransfer = 0x02;
constexpr uint8_t kDirectionIn = 0x80;

// The interface's bulk pipes when it has one each way and nothing else.
bool FindPipes(const UsbInterfaceInfo& interface, UsbPlcCandidate& candidate) {
    if (interface.Class != kVendorSpecificClass || interface.Endpoints.size() != 2)
        return false;
    uint8_t in = 0;
    uint8_t out = 0;
    for (const UsbEndpointInfo& endpoint : interface.Endpoints) {
        if ((endpoint.Attributes & kTransferTypeMask) != kBulkTransfer)
            return false;
        (endpoint.Address & kDirectionIn ? in : out) = endpoint.Address;
    }
    if (in == 0 || out == 0)
        return false;
    candidate.Interface = interface.Number;
    candidate.ReadEndpoint = in;
    candidate.WriteEndpoint = out;
    return true;
}

} // namespace

std::vector<UsbPlcCandidate> ChooseUsbPlc(const std::vector<UsbDeviceInfo>& devices, UsbDeviceId plc) {
    std::vector<UsbPlcCandidate> candidates;
    for (int i = 0; i < static_cast<int>(devices.size()); ++i) {
        if (devices[i].Id != plc)
            continue;
        for (const UsbInterfaceInfo& interface : devices[i].Interfaces) {
            UsbPlcCandidate candidate;
            if (FindPipes(interface, candidate)) {
                // Device is the index into `devices`, so the caller opens the device at that
                // position.
                candidate.Device = i;
                candidates.push_back(candidate);
                // Only the first fitting interface of a device counts, so each device gives at
                // most one candidate.
                break;
            }
        }
    }
    return candidates;
}
