/*
 * Builds the QX3-16MR project that IL emission tests run on, and drives emission one network at a
 * time. LoadModel loads the shipped catalogs and adds the user instruction 2001 to both the
 * node-type and the instruction-type tables. It then builds the host's node models from them and
 * adds a user symbol for X1. Emit collects every network's lines into one list and stops at the
 * first network that fails.
 */
#include "EmissionProject.h"

#include "RungBuilder.h"
#include "project/CConfigCollection.h"
#include "project/CSymbolNode.h"
#include "project/CSymbolTable.h"
#include "tests/support/ShippedModel.h"

#include <gtest/gtest.h>

namespace {

// Two inputs of data registers, as the node type and the instruction type of a user instruction have them.
template <class Type> std::unique_ptr<Type> UserInstType(const CConfigCollection& catalogs) {
    auto type = std::make_unique<Type>();
    type->ID = 2001;
    type->Name = QStringLiteral("FILTER");
    for (int i = 0; i < 2; ++i) {
        auto param = std::make_unique<CParaType>();
        param->Direction = 1;
        // Each parameter takes address type 6 from the catalog just loaded, so LoadShippedModel
        // must have run first.
        param->AddrTypes.push_back(catalogs.AddrTypeTable.FindAddrTypeByID(6)->Share());
        type->Params.push_back(std::move(param));
    }
    return type;
}

bool LoadModel(StubLadderHost& host) {
    CProjectManager& document = *GetProjectManager();
    CConfigCollection& catalogs = document.GetConfigCollection();
    // On a failed load nothing is added, and the constructor's check reports it.
    if (!LoadShippedModel(catalogs, "QX3-16MR"))
        return false;
    auto userNodeType = UserInstType<CLadderNodeType>(catalogs);
    userNodeType->WireType = 2;
    catalogs.LadderNodeTypeTable.Add(std::move(userNodeType));
    catalogs.InstTypeTable.Add(UserInstType<CInstType>(catalogs));
    host.models.BuildNodeModels(catalogs.LadderNodeTypeTable);
    document.GetSymbolTables().AddUserSymbolTable()->AddNode(
        std::make_unique<CSymbolNode>(QStringLiteral("X1"), QStringLiteral("Start"), QString()));
    return true;
}

} // namespace

// m_loaded is declared before emission, so LoadModel has filled the catalogs and built the node
// models before emission is constructed from them.
EmissionProject::EmissionProject()
    : m_loaded(LoadModel(host)),
      emission(GetProjectManager()->GetConfigCollection(), host.models, CurrentOperandContext(), errors) {
    EXPECT_TRUE(m_loaded) << "the catalog of QX3-16MR does not load";
}

std::unique_ptr<CLogicProg> EmissionProject::MakeUnit(const QStringList& rungs, int type, const QString& label) {
    auto unit = std::make_unique<CLogicProg>();
    unit->SetType(type);
    unit->SetAddressLabel(label);
    for (const QString& rung : rungs) {
        auto network = std::make_unique<CNetwork>();
        RungBuilder::Fill(network->GetDiagram(), rung);
        unit->InsertNetworkAt(unit->GetNetworkCount(), std::move(network));
    }
    return unit;
}

EmissionProject::Emitted EmissionProject::Emit(CLogicProg& unit) {
    Emitted emitted;
    QStringList lines;
    for (CNetwork* network : unit.GetNetworks()) {
        // ok keeps the latest network's result, so a unit without networks gives ok with empty IL.
        emitted.ok = emission.EmitNetwork(unit, *network, lines);
        if (!emitted.ok)
            break;
    }
    emitted.il = lines.join(u'\n');
    return emitted;
}
