#include "config/model/CBDModuleTable.h"

#include "config/model/CatalogFileName.h"
#include "project/base/CXmlNodeListWrapper.h"
#include "project/base/XmlAttributeScan.h"

bool LoadBDModules(const CXmlNodeWrapper& node, CBDModuleTable& table) {
    if (node.IsNull())
        return false;
    table.Clear();
    CXmlNodeListWrapper boards = node.FindChildren(QStringLiteral("BDModule"));
    for (int i = 0, count = boards.GetCount(); i < count; ++i) {
        auto board = std::make_unique<CBDModule>();
        if (ReadBDModule(boards.NextNode(), *board))
            table.Append(std::move(board));
    }
    return true;
}

bool ReadBDModule(const CXmlNodeWrapper& node, CBDModule& module) {
    const bool read = XmlAttributeScan()
                          .Int(QStringLiteral("ID"), module.ID)
                          .Text(QStringLiteral("Name"), module.Name)
                          .Text(QStringLiteral("LibFile"), module.LibFile)
                          .Run(node);
    return read && IsPlainCatalogFileName(module.LibFile);
}
