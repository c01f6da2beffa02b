#pragma once
#include "comm/UsbBackend.h"
#include "platform/Clock.h"
#include "tests/fuzz/InstantClock.h"

#include <QByteArray>
#include <QByteArrayView>
#include <memory>
#include <mutex>
#include <vector>

class CModAddr;

// A PLC on the USB link whose replies a fuzz input makes, for the readers that take the PLC's replies after the
// frame layer. While it exists it is the USB device every link opens (the program folder's "comm.config" is
// absent, so links are USB), and sleeps take no time. Each request the link writes takes the next reply of the
// script, which starts with a byte whose low two bits say what comes:
//   0  a byte n, then n bytes of payload (a command reply's status first), which the PLC frames as the frame
//      layer takes them: the request's station and code with length and checksum, or the Modbus request's
//      station and function with the CRC
//   1  a byte n, then n bytes the PLC sends as they are
//   2  no reply
//   3  the cable is pulled: this request fails and so does the next open
// Once the script is used up the PLC stays silent.
class FuzzedPlc {
public:
    explicit FuzzedPlc(QByteArrayView script);
    ~FuzzedPlc();
    FuzzedPlc(const FuzzedPlc&) = delete;
    FuzzedPlc& operator=(const FuzzedPlc&) = delete;

    // Links whose pipes are open now.
    int OpenLinks() const;
    // Script bytes not yet taken.
    qsizetype Unread() const;

    // Each request the PLC took, with the bytes it answered (empty: none).
    struct Exchange {
        QByteArray request;
        QByteArray reply;
    };
    std::vector<Exchange> Exchanges() const;
    // The value the last reply to a Modbus read of the element carried, as the link keeps it (registers low byte
    // first); empty when the element was never asked for.
    QByteArray LastValueSent(const CModAddr& element) const;

    // Reply kinds, for writing seeds.
    enum Kind : uint8_t { Framed = 0, Raw = 1, Silent = 2, Unplugged = 3 };
    // A framed reply of the script.
    static QByteArray Reply(QByteArrayView payload);

    // What one request takes of the script: the bytes the device answers with (empty: none), and whether the
    // request itself fails. Called by the fake devices.
    struct Answer {
        QByteArray reply;
        bool fails = false;
    };
    Answer Take(QByteArrayView request);
    bool TakeOpen();
    void Closed();

private:
    Answer Next(QByteArrayView request);

    mutable std::mutex m_mutex;
    QByteArray m_script;
    qsizetype m_position = 0;
    std::vector<Exchange> m_exchanges;
    bool m_unplugged = false;
    int m_openLinks = 0;
    Fuzz::InstantClock m_clock;
    Clock::ScopedSource m_clockInstallation{m_clock};
    UsbBackend::ScopedFactory m_usb;
};
