#pragma once
#include <QByteArray>
#include <QByteArrayView>
#include <functional>
#include <memory>

// The PLC's USB device as the USB link sees it: a reset request and two bulk pipes, one to read replies
// from and one to write requests to. Production uses libusb; tests install a fake.
class UsbBackend {
public:
    using Factory = std::function<std::unique_ptr<UsbBackend>()>;

    virtual ~UsbBackend() = default;

    // Finds the PLC, resets it and opens both pipes; false when there is no PLC or a pipe does not open.
    virtual bool Open() = 0;
    virtual void Close() = 0;
    virtual bool IsOpen() const = 0;
    // Finds the PLC and sends it the reset request alone; false when there is none.
    virtual bool Reset() = 0;
    // One frame to the write pipe within `timeoutMs`.
    virtual bool Write(QByteArrayView frame, int timeoutMs) = 0;
    // One read of at most `maxBytes` from the read pipe; empty when nothing comes within `timeoutMs`.
    virtual QByteArray Read(int maxBytes, int timeoutMs) = 0;

    // A new backend: the libusb one, or the one a test installed.
    static std::unique_ptr<UsbBackend> Create();

    // Installs a factory for the lifetime of the object and restores the previous one after.
    class ScopedFactory {
    public:
        explicit ScopedFactory(Factory factory);
        ~ScopedFactory();
        ScopedFactory(const ScopedFactory&) = delete;
        ScopedFactory& operator=(const ScopedFactory&) = delete;

    private:
        std::shared_ptr<const Factory> m_previous;
    };
};
