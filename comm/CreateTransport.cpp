/*
 * Maps a connection type to a new, configured transport, and resets the PLC's USB device.
 */
#include "comm/CreateTransport.h"

#include "comm/CCommConfig.h"
#include "comm/CCommEthernet.h"
#include "comm/CCommSerial.h"
#include "comm/CCommUsb.h"
#include "comm/UsbBackend.h"

std::unique_ptr<CCommBase> CreateTransport(const CCommConfig& settings, const CommTimings& timings) {
    std::unique_ptr<CCommBase> transport;
    switch (settings.ConnectionType) {
    case CCommConfig::kEthernet:
        // Only the Ethernet link is given the timings.
        transport = std::make_unique<CCommEthernet>(timings);
        break;
    case CCommConfig::kUsb:
        transport = std::make_unique<CCommUsb>();
        break;
    case CCommConfig::kSerial:
        transport = std::make_unique<CCommSerial>();
        break;
    default:
        return nullptr;
    }
    transport->Configure(&settings);
    return transport;
}

bool ResetUsbDevice() {
    // Each reset creates a fresh USB backend.
    return UsbBackend::Create()->Reset();
}
