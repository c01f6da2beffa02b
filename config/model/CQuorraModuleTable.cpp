/*
 * Reads a model's bus module catalog from XML. LoadModuleTable hands each "QuorraModule" element
 * to ReadModule through the catalog list. ReadModule fills the record from its attributes and,
 * when the module has analog inputs, also reads channel names and options from the "AIConfig"
 * child; a record it refuses is left out of the table.
 */
#include "config/model/CQuorraModuleTable.h"

#include "config/model/CatalogFileName.h"
#include "project/base/CXmlNodeListWrapper.h"
#include "project/base/XmlAttributeScan.h"

namespace {
void ReadChannelConfigs(const CXmlNodeWrapper& module, CQuorraModule& target) {
    // A module without an "AIConfig" child keeps its default, empty channel configurations.
    const CXmlNodeWrapper config = module.FindChild(QStringLiteral("AIConfig"));
    if (config.IsNull())
        return;
    CXmlNodeListWrapper channels = config.FindChildren(QStringLiteral("ChannelConfig"));
    // At most four configurations are read; further "ChannelConfig" elements are ignored, and when
    // there are fewer the remaining entries stay empty.
    const int count = std::min(channels.GetCount(), CQuorraModule::kChannelConfigs);
    for (int i = 0; i < count; ++i) {
        ModuleChannelConfig& channel = target.ChannelConfigs[static_cast<std::size_t>(i)];
        XmlAttributeScan()
            .Text(QStringLiteral("Name"), channel.Name)
            .Custom(QStringLiteral("Option"),
                    [&channel](const QString& value) { channel.Options = SplitModuleOptions(value); })
            .Run(channels.NextNode());
    }
}
} // namespace

bool LoadModuleTable(const CXmlNodeWrapper& node, CQuorraModuleTable& table) {
    return table.Load(node, QStringLiteral("QuorraModule"), &ReadModule);
}

bool ReadModule(const CXmlNodeWrapper& node, CQuorraModule& module) {
    const bool read = XmlAttributeScan()
                          .Int(QStringLiteral("ID"), module.ID)
                          .Text(QStringLiteral("Name"), module.Name)
                          .Text(QStringLiteral("SysFile"), module.SysFile)
                          .Text(QStringLiteral("SysFile_2"), module.SysFile_2)
                          .Int(QStringLiteral("FirmVersion"), module.FirmVersion)
                          .Int(QStringLiteral("INPUT"), module.INPUT)
                          .Int(QStringLiteral("OUTPUT"), module.OUTPUT)
                          .Custom(QStringLiteral("AINPUT"),
                                  [&node, &module](const QString& value) {
                                      module.AINPUT = XmlAttributeToInt(value);
                                      // Channel configurations are read only when the analog input
                                      // count converts to something other than zero.
                                      if (module.AINPUT != 0)
                                          ReadChannelConfigs(node, module);
                                  })
                          .Int(QStringLiteral("AOUTPUT"), module.AOUTPUT)
                          .Run(node);
    // Even when every attribute reads, the module is refused if either firmware name has a folder
    // part, is "." or "..", or holds control characters.
    return read && IsPlainCatalogFileName(module.SysFile) && IsPlainCatalogFileName(module.SysFile_2);
}

QStringList SplitModuleOptions(const QString& text) {
    QStringList options;
    QStringView rest(text);
    while (!rest.isEmpty()) {
        const qsizetype comma = rest.indexOf(QLatin1Char(','));
        if (comma < 0) {
            options.append(rest.toString());
            break;
        }
        options.append(rest.left(comma).toString());
        // The cut keeps the comma, and the loop below strips the whole run. Example: "a,,b"
        // appends "a", strips ",," and then appends "b"; a trailing comma is stripped and ends the
        // loop without adding an empty option.
        rest = rest.mid(comma);
        while (rest.startsWith(QLatin1Char(',')))
            rest = rest.mid(1);
    }
    return options;
}
