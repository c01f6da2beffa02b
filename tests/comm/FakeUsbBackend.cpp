/*
 * Passes each USB backend call to the simulated PLC's host endpoint. A successful open holds the
 * endpoint's claim until Close releases it, and reads and writes fail while the backend is not
 * open.
 */
#include "tests/comm/FakeUsbBackend.h"

bool FakeUsbBackend::Open() {
    m_endpoint.reset();
    m_endpoint.reset();
    m_open = m_endpoint.open(&m_claim);
    return m_open;
}

void FakeUsbBackend::Close() {
    if (m_open)
        m_endpoint.close(m_claim);
    m_open = false;
}

bool FakeUsbBackend::Reset() {
    m_endpoint.reset();
    return true;
}

bool FakeUsbBackend::Write(QByteArrayView frame, int) {
    return IsOpen() && m_endpoint.write(frame.toByteArray());
}

QByteArray FakeUsbBackend::Read(int maxBytes, int timeoutMs) {
    return IsOpen() ? m_endpoint.read(maxBytes, timeoutMs) : QByteArray();
}
