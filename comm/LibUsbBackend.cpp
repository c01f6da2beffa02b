/*
 * Drives the PLC's USB device through libusb. FindDevice creates a fresh libusb context, describes
 * every attached device, and asks ChooseUsbPlc for candidates. It opens and claims the first
 * candidate that accepts, recording its interface and two bulk endpoints. Open and Reset both find
 * the device again and clear both endpoints' halt state, and Reset then closes it. Write and Read
 * are single bulk transfers on the stored endpoints and fail, or return nothing, when no device is
 * open.
 */
#include "comm/LibUsbBackend.h"

#include "comm/UsbDeviceChoice.h"

#include <algorithm>
#include <libusb.h>

namespace {

// The descriptors of the device's active configuration, read without opening it.
UsbDeviceInfo Describe(libusb_device* device) {
    // Returned even when a descriptor read fails, so each entry of `described` keeps the index of
    // its device for candidate.Device.
    UsbDeviceInfo info;
    libusb_device_descriptor descriptor{};
    if (libusb_get_device_descriptor(device, &descriptor) != 0)
        return info;
    info.Id = {descriptor.idVendor, descriptor.idProduct};
    libusb_config_descriptor* config = nullptr;
    if (libusb_get_active_config_descriptor(device, &config) != 0)
        return info;
    // Only alternate setting 0 of each interface is described.
    for (int i = 0; i < config->bNumInterfaces; ++i) {
        const libusb_interface& interface = config->interface[i];
        if (interface.num_altsetting < 1)
            continue;
        const libusb_interface_descriptor& setting = interface.altsetting[0];
        UsbInterfaceInfo entry{setting.bInterfaceNumber, setting.bInterfaceClass, {}};
        for (int e = 0; e < setting.bNumEndpoints; ++e)
            entry.Endpoints.push_back({setting.endpoint[e].bEndpointAddress, setting.endpoint[e].bmAttributes});
        info.Interfaces.push_back(std::move(entry));
    }
    libusb_free_config_descriptor(config);
    return info;
}

// libusb takes 0 as "no limit".
unsigned int Limit(int timeoutMs) {
    // A time-out of 0 or below becomes 1 ms, so it never turns into an unbounded wait.
    return static_cast<unsigned int>(std::max(1, timeoutMs));
}

} // namespace

LibUsbBackend::LibUsbBackend(UsbDeviceId plc) : m_plc(plc) {}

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
    // Reset leaves the backend closed; a later Open must find and claim the device again.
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
    // Closing first means a repeated call never keeps an earlier handle or context.
    Close();
    if (libusb_init(&m_context) != 0) {
        // Cleared so Close never passes a context that failed to initialise to libusb_exit.
        m_context = nullptr;
        return false;
    }
    libusb_device** devices = nullptr;
    const ssize_t count = libusb_get_device_list(m_context, &devices);
    std::vector<UsbDeviceInfo> described;
    // A negative count is a libusb error and describes no devices.
    for (ssize_t i = 0; i < count; ++i)
        described.push_back(Describe(devices[i]));
    // Only the PLC's own device is opened and only its interface claimed (the kernel driver, if any, let go).
    for (const UsbPlcCandidate& candidate : ChooseUsbPlc(described, m_plc)) {
        libusb_device_handle* handle = nullptr;
        if (libusb_open(devices[candidate.Device], &handle) != 0)
            continue;
        // Any kernel driver bound to the interface is detached by the claim and reattached on
        // release.
        libusb_set_auto_detach_kernel_driver(handle, 1);
        if (libusb_claim_interface(handle, candidate.Interface) != 0) {
            libusb_close(handle);
            continue;
        }
        m_handle = handle;
        m_interface = candidate.Interface;
        m_readEndpoint = candidate.ReadEndpoint;
        m_writeEndpoint = candidate.WriteEndpoint;
        break;
    }
    // The list is freed only when libusb actually returned one.
    if (count >= 0)
        libusb_free_device_list(devices, 1);
    // With nothing claimed the context is dropped too, so the backend holds either both or
    // neither.
    if (m_handle == nullptr)
        Close();
    return m_handle != nullptr;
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
    // A short write counts as failure.
    return result == 0 && sent == frame.size();
}

QByteArray LibUsbBackend::Read(int maxBytes, int timeoutMs) {
    if (m_handle == nullptr || maxBytes <= 0)
        return {};
    QByteArray bytes(maxBytes, Qt::Uninitialized);
    int received = 0;
    const int result = libusb_bulk_transfer(m_handle, m_readEndpoint, reinterpret_cast<unsigned char*>(bytes.data()),
                                            maxBytes, &received, Limit(timeoutMs));
    // Any non-zero result, a time-out included, gives an empty array and drops whatever bytes the
    // transfer reported.
    if (result != 0)
        return {};
    bytes.truncate(received);
    return bytes;
}
