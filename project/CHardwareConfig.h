#pragma once
#include "config/model/CBDModuleTable.h"
#include "config/model/CQuorraModuleTable.h"
#include "project/CSerialPortConfig.h"

#include <QString>
#include <cstdint>

// What the base unit of a model has: I/O counts, CAN and Ethernet ports, the build's linker script, the
// serial ports and the expansion boards and bus modules it accepts, read from the model's hardware
// description file.
class CHardwareConfig {
public:
    virtual ~CHardwareConfig() = default;

    // Reads the description from the file's root element; false for a null root (after clearing the counts
    // and link script). Parts whose element is missing stay as they are.
    bool LoadHardwareConfig(const CXmlNodeWrapper& root);
    // Forgets everything of the previous model: counts, link script, ports and catalogs. A board or module
    // still shared elsewhere lives on with its shares (see CatalogRecord).
    void Clear();

    int32_t INPUT = 0;
    int32_t OUTPUT = 0;
    int32_t AINPUT = 0;
    int32_t AOUTPUT = 0;
    int32_t CAN = 0; // the CAN pages exist only when above 0
    int32_t ETH = 0; // the Ethernet page exists only when above 0
    QString LinkScript;
    CSerialPortTable SerialPorts;
    CBDModuleTable BDModules;
    CQuorraModuleTable QuorraModules;

private:
    void ClearMainConfig();
};
