#pragma once
#include "comm/UsbBackend.h"
#include "tests/plcsim/UsbLink.h"

// The USB link's device as the simulated PLC's fake USB endpoint, so no test touches a real device. Opening
// sends the reset request before each of the two pipes, as the real link does, and claims the device: while
// one link holds it, another's open fails.
class FakeUsbBackend : public UsbBackend {
public:
    explicit FakeUsbBackend(plcsim::UsbHostEndpoint& endpoint) : m_endpoint(endpoint) {}

    bool Open() override;
    void Close() override;
    // Our pipes stay open when the device goes away; I/O on them then fails.
    bool IsOpen() const override { return m_open; }
    bool Reset() override;
    bool Write(QByteArrayView frame, int timeoutMs) override;
    QByteArray Read(int maxBytes, int timeoutMs) override;

private:
    plcsim::UsbHostEndpoint& m_endpoint;
    bool m_open = false;
    int m_claim = 0;
};
