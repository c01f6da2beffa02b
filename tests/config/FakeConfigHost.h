#pragma once
#include "config/model/ConfigModelHost.h"

// A project stand-in with a settable format version and serial port list.
class FakeConfigHost : public ConfigModelHost {
public:
    int version = kCurrentProjectVersion;
    ModelSerialPorts ports;

    FakeConfigHost() {
        ports.baudRateTexts = {"1200",  "2400",   "4800",   "9600",   "19200",  "38400",
                               "57600", "115200", "187500", "230400", "460800", "921600"};
    }

    // n ports with IDs 1..n, each with distinct factory values.
    void SetPortCount(int n) {
        ports.ports.clear();
        for (int id = 1; id <= n; ++id)
            ports.ports.push_back({id, 19200, 8, 1, 2, 2, 1, 10 + id});
    }

    int GetProjectVersion() const override { return version; }
    ModelSerialPorts SerialPorts() const override { return ports; }
};
