/*
 * Reads expansion-board entries from catalog XML. The table's loader calls ReadBDModule for each
 * "BDModule" element, which fills ID, Name and LibFile and then refuses a LibFile that is not a
 * plain file name.
 */
#include "config/model/CBDModuleTable.h"

#include "config/model/CatalogFileName.h"
#include "project/base/XmlAttributeScan.h"

bool LoadBDModules(const CXmlNodeWrapper& node, CBDModuleTable& table) {
    return table.Load(node, QStringLiteral("BDModule"), &ReadBDModule);
}

bool ReadBDModule(const CXmlNodeWrapper& node, CBDModule& module) {
    const bool read = XmlAttributeScan()
                          .Int(QStringLiteral("ID"), module.ID)
                          .Text(QStringLiteral("Name"), module.Name)
                          .Text(QStringLiteral("LibFile"), module.LibFile)
                          .Run(node);
    return read && IsPlainCatalogFileName(module.LibFile);
}
