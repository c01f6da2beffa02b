#include "project/CConfigCollection.h"

#include "platform/ProgramFolder.h"
#include "project/CDeviceType.h"
#include "project/base/CXmlDocumentWrapper.h"

bool CConfigCollection::LoadSystemConfig(const CDeviceType& model) {
    CXmlDocumentWrapper systemConfig;
    if (!systemConfig.Load(ProgramFolder::File(model.Path + QStringLiteral("/systemconfig.xml"))))
        return false;
    const CXmlNodeWrapper root = systemConfig.GetDocumentElement();
    // Numeric and address types first: the parameter types of node and instruction types refer to them.
    NumTypeTable.LoadNumTypes(root.FindChild(QStringLiteral("NumTypeTable")));
    AddrTypeTable.LoadAddrTypes(root.FindChild(QStringLiteral("AddrTypeTable")));
    LadderNodeTypeTable.LoadLadderNodeTypes(root.FindChild(QStringLiteral("LadderNodeTypeTable")), *this);
    InstTypeTable.LoadInstTypes(root.FindChild(QStringLiteral("InstTypeTable")), *this);
    IntProgTypeTable.LoadIntProgTypes(root.FindChild(QStringLiteral("IntProgTypeTable")));

    // Nothing of the previous model's hardware may outlive the model change.
    HardwareConfig.Clear();
    if (!model.HardwareConfig.isEmpty()) {
        CXmlDocumentWrapper hardware;
        if (hardware.Load(ProgramFolder::File(model.Path + QLatin1Char('/') + model.HardwareConfig)))
            HardwareConfig.LoadHardwareConfig(hardware.GetDocumentElement());
    }
    return true;
}
