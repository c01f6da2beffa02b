#pragma once
#include "config/model/SystemConfigBlock.h"

#include <algorithm>
#include <vector>

// The format version a project file is written with, and the version reported outside a read.
inline constexpr int kCurrentProjectVersion = 10;

// Factory settings of one serial port of the model, as the model's hardware description gives them.
struct SerialPortDefaults {
    int ID = 0; // port number, counted from 1
    int Baud = 9600;
    int DataBit = 0;
    int StopBit = 0;
    int Parity = 0;
    int WorkMode = 0;
    int Protocol = 0;
    int StationNo = 0;
};

// The current model's serial ports, filled by the project from the model's hardware description.
struct ModelSerialPorts {
    std::vector<SerialPortDefaults> ports; // in catalog order

    // The model's serial port count. The block has records for five ports; a catalog describing more
    // keeps the first five.
    int Count() const {
        return static_cast<int>(std::min<std::size_t>(ports.size(), SystemConfigLayout::kMaxSerialPorts));
    }
};

// What the configuration data asks of the project document that owns it. Without a host the format version
// is the current one and the model has no serial ports.
class ConfigModelHost {
public:
    virtual ~ConfigModelHost() = default;
    // The version of the file being read while a read is under way, otherwise the current version.
    virtual int GetProjectVersion() const { return kCurrentProjectVersion; }
    virtual ModelSerialPorts SerialPorts() const { return {}; }
};

// The host, or one that answers with the current version and no serial ports.
inline const ConfigModelHost& HostOrDefault(const ConfigModelHost* host) {
    static const ConfigModelHost noHost;
    return host ? *host : noHost;
}
