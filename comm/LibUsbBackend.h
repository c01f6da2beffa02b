#pragma once
#include "comm/UsbBackend.h"

#include <cstdint>

struct libusb_context;
struct libusb_device;
struct libusb_device_handle;

// The PLC's USB device through libusb. Only a device whose vendor-specific interface has exactly one bulk
// pipe in each direction is taken (read pipe: the bulk IN endpoint, write pipe: the bulk OUT endpoint);
// when a vendor and product are given, only that device. The reset request clears both pipes' halt state.
class LibUsbBackend : public UsbBackend {
public:
    // 0 matches any vendor or product.
    explicit LibUsbBackend(uint16_t vendorId = 0, uint16_t productId = 0);
    ~LibUsbBackend() override;

    bool Open() override;
    void Close() override;
    bool IsOpen() const override { return m_handle != nullptr; }
    bool Reset() override;
    bool Write(QByteArrayView frame, int timeoutMs) override;
    QByteArray Read(int maxBytes, int timeoutMs) override;

private:
    bool FindDevice();
    bool TryDevice(libusb_device* device);
    void ClearPipes();

    uint16_t m_vendorId;
    uint16_t m_productId;
    libusb_context* m_context = nullptr;
    libusb_device_handle* m_handle = nullptr;
    int m_interface = -1;
    uint8_t m_readEndpoint = 0;
    uint8_t m_writeEndpoint = 0;
};
