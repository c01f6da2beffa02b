/*
 * Reads a model's hardware description: the counts and linker script from MainConfig, then the
 * expansion boards, bus modules and serial ports from their own elements. Clear also empties the
 * ports and catalogs; loading resets only the counts and script.
 */
#include "project/CHardwareConfig.h"

#include "project/base/XmlAttributeScan.h"

void CHardwareConfig::ClearMainConfig() {
    // Counts and script only; the boards, modules and ports are left to Clear or to their own
    // loaders.
    INPUT = OUTPUT = AINPUT = AOUTPUT = CAN = ETH = 0;
    LinkScript.clear();
}

void CHardwareConfig::Clear() {
    ClearMainConfig();
    SerialPorts.RemoveAll();
    BDModules.Clear();
    QuorraModules.Clear();
}

bool CHardwareConfig::LoadHardwareConfig(const CXmlNodeWrapper& root) {
    // Reset before the null check, so a null root still leaves none of the previous model's
    // counts.
    ClearMainConfig();
    if (root.IsNull())
        return false;
    // The scan's result is not checked: a missing MainConfig element still lets the tables below
    // load.
    XmlAttributeScan()
        .Int(QStringLiteral("INPUT"), INPUT)
        .Int(QStringLiteral("OUTPUT"), OUTPUT)
        .Int(QStringLiteral("AINPUT"), AINPUT)
        .Int(QStringLiteral("AOUTPUT"), AOUTPUT)
        .Int(QStringLiteral("CAN"), CAN)
        .Int(QStringLiteral("ETH"), ETH)
        .Text(QStringLiteral("LinkScript"), LinkScript)
        .Run(root.FindChild(QStringLiteral("MainConfig")));
    LoadBDModules(root.FindChild(QStringLiteral("BDModuleConfig")), BDModules);
    LoadModuleTable(root.FindChild(QStringLiteral("QuorraModuleConfig")), QuorraModules);
    SerialPorts.LoadSerialPorts(root.FindChild(QStringLiteral("SerialPortConfig")));
    return true;
}
