#pragma once
#include "comm/UsbBackend.h"
#include "comm/UsbDeviceId.h"

#include <cstdint>

struct libusb_context;
struct libusb_device;
struct libusb_device_handle;

// The PLC's USB device through libusb: only a device with the PLC's ids whose vendor-specific interface has
// exactly one bulk pipe in each direction (read pipe: the bulk IN endpoint, write pipe: the bulk OUT
// endpoint). No other device is opened or loses its kernel driver. The reset request clears both pipes'
// halt state.
class LibUsbBackend : public UsbBackend {
public:
    explicit LibUsbBackend(UsbDeviceId plc);
    ~LibUsbBackend() override;

    bool Open() override;
    void Close() override;
    bool IsOpen() const override { return m_handle != nullptr; }
    bool Reset() override;
    bool Write(QByteArrayView frame, int timeoutMs) override;
    QByteArray Read(int maxBytes, int timeoutMs) override;

private:
    bool FindDevice();
    void ClearPipes();

    UsbDeviceId m_plc;
    libusb_context* m_context = nullptr;
    libusb_device_handle* m_handle = nullptr;
    int m_interface = -1;
    uint8_t m_readEndpoint = 0;
    uint8_t m_writeEndpoint = 0;
};
