#pragma once
#include "config/model/CatalogList.h"
#include "config/model/ModuleAddressAllocation.h"
#include "project/base/CXmlNodeWrapper.h"

#include <QString>
#include <QStringList>
#include <array>

// One channel configuration of a bus module type: a name and its option texts.
struct ModuleChannelConfig {
    QString Name;
    QStringList Options;
};

// One expansion-bus module type of a model's catalog.
class CQuorraModule : public CatalogRecord<CQuorraModule> {
public:
    static constexpr int kChannelConfigs = 4;

    int ID = 0;
    QString Name;
    QString SysFile;   // firmware image, a plain name in the model's "plcsys" folder
    QString SysFile_2; // second firmware image, empty when none
    int FirmVersion = 0;
    int INPUT = 0;
    int OUTPUT = 0;
    int AINPUT = 0;
    std::array<ModuleChannelConfig, kChannelConfigs> ChannelConfigs;
    int AOUTPUT = 0;

    IoCounts Counts() const { return {INPUT, OUTPUT, AINPUT, AOUTPUT}; }
};

// The bus module types a model accepts, in catalog order; owns its modules.
class CQuorraModuleTable : public CatalogList<CQuorraModule> {};

// Splits a channel's "Option" attribute at commas: runs of commas between options add nothing, a leading
// comma gives one empty option, blanks stay.
QStringList SplitModuleOptions(const QString& text);

// Reads the "QuorraModule" children of a "QuorraModuleConfig" element into the table, replacing its modules.
// False, with the table unchanged, for a missing element. Refused modules are left out.
bool LoadModuleTable(const CXmlNodeWrapper& node, CQuorraModuleTable& table);

// Reads one "QuorraModule" element, with its analog channel configurations when it has analog inputs. False
// for a missing element, and for a "SysFile" or "SysFile_2" that is not a plain file name, which is refused.
bool ReadModule(const CXmlNodeWrapper& node, CQuorraModule& module);
