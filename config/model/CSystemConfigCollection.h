#pragma once
#include "config/model/CSystemInputConfig.h"
#include "config/model/ConfigModelHost.h"
#include "config/model/SystemConfigBlock.h"
#include "platform/Object.h"

class CBDModuleTable;
class CQuorraModuleTable;

// The project's system configuration: the 1024-byte block with its factory defaults, its place in the project
// file and the conversion of blocks stored by the older layout.
class CSystemConfigCollection : public CObject {
    DECLARE_SERIAL_CLASS(CSystemConfigCollection)

    // The host supplies the format version and the model's serial ports; it must outlive the collection.
    explicit CSystemConfigCollection(const ConfigModelHost* host = nullptr);

    void SetHost(const ConfigModelHost* host);

    SystemConfigBlock& Block() { return m_block; }
    const SystemConfigBlock& Block() const { return m_block; }
    CSystemInputConfig& InputConfig() { return m_inputConfig; }
    const CSystemInputConfig& InputConfig() const { return m_inputConfig; }

    // The block from format version 2 on, then the two input integers. Storing marks the block as this
    // layout; loading converts it (ConvertLoadedBlock). A short stream raises CArchiveException and leaves
    // the collection as it was.
    void Serialize(CArchive& ar) override;

    // Factory defaults of the current model: ports, retentive ranges, slot table, Ethernet, BD board. The
    // other records keep their values.
    void InitDefaultSystemConfig();
    void InitDefaultPorts();
    void InitDefaultRetentiveRanges();

    // What loading does to a block just read: a block of the older layout gets its slot table rebuilt from
    // the older module table (every load, until stored), and ports set to the programming-port protocol
    // go back to Modbus RTU slave.
    void ConvertLoadedBlock();

    // After a model change: a configured BD board the model's catalog lacks is cleared (its other settings
    // stay), and every slot record whose module the catalog lacks is removed, the records after it moving up
    // and the last position becoming empty.
    void DropUnknownModules(const CBDModuleTable& boards, const CQuorraModuleTable& modules);

private:
    void ConvertOlderModuleTable();
    void ResetProgrammingPortProtocols();

    const ConfigModelHost* m_host;
    CSystemInputConfig m_inputConfig;
    SystemConfigBlock m_block;
};
