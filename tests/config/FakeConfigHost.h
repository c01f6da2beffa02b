#pragma once
#include "config/model/ConfigModelHost.h"

// A project stand-in with a settable format version and serial port list.
class FakeConfigHost : public ConfigModelHost {
public:
    int version = kCurrentProjectVersion;
    ModelSerialPorts ports;

    // n ports with IDs 1..n, each with distinct factory values.
    void SetPortCount(int n) {
        ports.ports.clear();
        for (int id = 1; id <= n; ++id)
            ports.ports.push_back({id, 19200, 8, 1, 2, 2, 1, 10 + id});
    }

    int GetProjectVersion() const override { return version; }
    ModelSerialPorts SerialPorts() const override { return ports; }
};
