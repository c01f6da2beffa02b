#include "comm/LibUsbBackend.h"

#include <algorithm>
#include <libusb.h>

namespace {

constexpr uint8_t kVendorSpecificClass = 0xFF;

struct BulkPipes {
    int interfaceNumber = -1;
    uint8_t in = 0;
    uint8_t out = 0;
};

// The first vendor-specific interface with one bulk IN and one bulk OUT endpoint.
BulkPipes FindPipes(const libusb_config_descriptor& config) {
    for (int i = 0; i < config.bNumInterfaces; ++i) {
        const libusb_interface& interface = config.interface[i];
        if (interface.num_altsetting < 1)
            continue;
        const libusb_interface_descriptor& setting = interface.altsetting[0];
        if (setting.bInterfaceClass != kVendorSpecificClass || setting.bNumEndpoints != 2)
            continue;
        BulkPipes pipes;
        for (int e = 0; e < setting.bNumEndpoints; ++e) {
            const libusb_endpoint_descriptor& endpoint = setting.endpoint[e];
            if ((endpoint.bmAttributes & LIBUSB_TRANSFER_TYPE_MASK) != LIBUSB_TRANSFER_TYPE_BULK)
                continue;
            if (endpoint.bEndpointAddress & LIBUSB_ENDPOINT_IN)
                pipes.in = endpoint.bEndpointAddress;
            else
                pipes.out = endpoint.bEndpointAddress;
        }
        if (pipes.in != 0 && pipes.out != 0) {
            pipes.interfaceNumber = setting.bInterfaceNumber;
            return pipes;
        }
    }
    return {};
}

// libusb takes 0 as "no limit".
unsigned int Limit(int timeoutMs) {
    return static_cast<unsigned int>(std::max(1, timeoutMs));
}

} // namespace

LibUsbBackend::LibUsbBackend(uint16_t vendorId, uint16_t productId) : m_vendorId(vendorId), m_productId(productId) {}

LibUsbBackend::~LibUsbBackend() {
    Close();
}

bool LibUsbBackend::Open() {
    if (!FindDevice())
        return false;
    ClearPipes();
    return true;
}

bool LibUsbBackend::Reset() {
    if (!FindDevice())
        return false;
    ClearPipes();
    Close();
    return true;
}

void LibUsbBackend::Close() {
    if (m_handle != nullptr) {
        libusb_release_interface(m_handle, m_interface);
        libusb_close(m_handle);
        m_handle = nullptr;
    }
    if (m_context != nullptr) {
        libusb_exit(m_context);
        m_context = nullptr;
    }
}

bool LibUsbBackend::FindDevice() {
    Close();
    if (libusb_init(&m_context) != 0) {
        m_context = nullptr;
        return false;
    }
    libusb_device** devices = nullptr;
    const ssize_t count = libusb_get_device_list(m_context, &devices);
    for (ssize_t i = 0; i < count && m_handle == nullptr; ++i)
        TryDevice(devices[i]);
    if (count >= 0)
        libusb_free_device_list(devices, 1);
    if (m_handle == nullptr)
        Close();
    return m_handle != nullptr;
}

bool LibUsbBackend::TryDevice(libusb_device* device) {
    libusb_device_descriptor descriptor{};
    if (libusb_get_device_descriptor(device, &descriptor) != 0)
        return false;
    if ((m_vendorId != 0 && descriptor.idVendor != m_vendorId) ||
        (m_productId != 0 && descriptor.idProduct != m_productId))
        return false;
    libusb_config_descriptor* config = nullptr;
    if (libusb_get_active_config_descriptor(device, &config) != 0)
        return false;
    const BulkPipes pipes = FindPipes(*config);
    libusb_free_config_descriptor(config);
    if (pipes.interfaceNumber < 0)
        return false;
    libusb_device_handle* handle = nullptr;
    if (libusb_open(device, &handle) != 0)
        return false;
    libusb_set_auto_detach_kernel_driver(handle, 1);
    if (libusb_claim_interface(handle, pipes.interfaceNumber) != 0) {
        libusb_close(handle);
        return false;
    }
    m_handle = handle;
    m_interface = pipes.interfaceNumber;
    m_readEndpoint = pipes.in;
    m_writeEndpoint = pipes.out;
    return true;
}

void LibUsbBackend::ClearPipes() {
    libusb_clear_halt(m_handle, m_readEndpoint);
    libusb_clear_halt(m_handle, m_writeEndpoint);
}

bool LibUsbBackend::Write(QByteArrayView frame, int timeoutMs) {
    if (m_handle == nullptr)
        return false;
    int sent = 0;
    auto* data = reinterpret_cast<unsigned char*>(const_cast<char*>(frame.data()));
    const int result =
        libusb_bulk_transfer(m_handle, m_writeEndpoint, data, static_cast<int>(frame.size()), &sent, Limit(timeoutMs));
    return result == 0 && sent == frame.size();
}

QByteArray LibUsbBackend::Read(int maxBytes, int timeoutMs) {
    if (m_handle == nullptr || maxBytes <= 0)
        return {};
    QByteArray bytes(maxBytes, Qt::Uninitialized);
    int received = 0;
    const int result = libusb_bulk_transfer(m_handle, m_readEndpoint, reinterpret_cast<unsigned char*>(bytes.data()),
                                            maxBytes, &received, Limit(timeoutMs));
    if (result != 0)
        return {};
    bytes.truncate(received);
    return bytes;
}
