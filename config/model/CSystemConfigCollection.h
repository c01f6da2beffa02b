#pragma once
#include "config/model/ConfigModelHost.h"
#include "config/model/SystemConfigBlock.h"

// The project's system configuration: the 1024-byte block with its factory defaults and the conversion of
// blocks stored by the older layout.
class CSystemConfigCollection {
public:
    // The host supplies the format version and the model's serial ports; it must outlive the collection.
    explicit CSystemConfigCollection(const ConfigModelHost* host = nullptr);

    void SetHost(const ConfigModelHost* host);

    SystemConfigBlock& Block() { return m_block; }
    const SystemConfigBlock& Block() const { return m_block; }

    // Factory defaults of the current model: ports, retentive ranges, slot table, Ethernet, BD board. The
    // other records keep their values.
    void InitDefaultSystemConfig();
    void InitDefaultPorts();
    void InitDefaultRetentiveRanges();

    // What loading does to a block just read: a block of the older layout gets its slot table rebuilt from
    // the older module table (every load, until stored), and ports set to the programming-port protocol
    // go back to Modbus RTU slave.
    void ConvertLoadedBlock();

private:
    void ConvertOlderModuleTable();
    void ResetProgrammingPortProtocols();

    const ConfigModelHost* m_host;
    SystemConfigBlock m_block;
};
