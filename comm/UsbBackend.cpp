/*
 * Picks the backend a new USB link uses. A factory installed through ScopedFactory is held in one
 * atomic shared pointer, so loads and swaps do not race; without one, the libusb backend is used
 * with the configured ids.
 */
#include "comm/UsbBackend.h"

#include "comm/LibUsbBackend.h"

#include <atomic>

namespace {

// Null: the libusb backend.
std::atomic<std::shared_ptr<const UsbBackend::Factory>>& InstalledFactory() {
    static std::atomic<std::shared_ptr<const UsbBackend::Factory>> factory;
    return factory;
}

} // namespace

std::unique_ptr<UsbBackend> UsbBackend::Create() {
    const std::shared_ptr<const Factory> factory = InstalledFactory().load();
    if (factory)
        return (*factory)();
    return std::make_unique<LibUsbBackend>(ConfiguredUsbDeviceId());
}

UsbBackend::ScopedFactory::ScopedFactory(Factory factory)
    : m_previous(InstalledFactory().exchange(std::make_shared<const Factory>(std::move(factory)))) {}

UsbBackend::ScopedFactory::~ScopedFactory() {
    InstalledFactory().store(m_previous);
}
