/*
 * Reads ladder node types, each with its ordered operand types, and links a node type to the
 * instruction type of the same code through a fixed ID mapping. Operands are reached by index,
 * handed out with a share of their node type, or counted by direction.
 */
#include "project/CLadderNodeType.h"

#include "project/CInstType.h"
#include "project/CatalogValues.h"
#include "project/base/XmlAttributeScan.h"

#include <array>

// Maps by ranges: 1 and 2 stay, 3 to 5 add 4 (3 gives 7), 6 to 13 add 8 (6 gives 14), 14 to 29 add
// 13 (29 gives 42), 30 to 46 are looked up in the table (30 gives 60, 46 gives 87), and any other
// ID maps to itself.
int32_t InstTypeIdOfNodeType(int32_t nodeTypeId) {
    // Node types 30 to 46 in order.
    static constexpr std::array<int32_t, 17> boxes{60, 45, 63, 54, 72, 57, 75, 48, 66, 51, 69, 78, 81, 90, 93, 84, 87};
    if (nodeTypeId == 1 || nodeTypeId == 2)
        return nodeTypeId;
    if (nodeTypeId >= 3 && nodeTypeId <= 5)
        return nodeTypeId + 4;
    if (nodeTypeId >= 6 && nodeTypeId <= 13)
        return nodeTypeId + 8;
    if (nodeTypeId >= 14 && nodeTypeId <= 29)
        return nodeTypeId + 13;
    if (nodeTypeId >= 30 && nodeTypeId <= 46)
        return boxes[static_cast<size_t>(nodeTypeId - 30)];
    return nodeTypeId;
}

bool CLadderNodeType::ReadLadderNodeType(const CXmlNodeWrapper& element, const CConfigCollection& catalogs) {
    const bool read =
        XmlAttributeScan()
            .Int(QStringLiteral("ID"), ID)
            .Text(QStringLiteral("Name"), Name)
            .Text(QStringLiteral("Discription"), Discription)
            .Text(QStringLiteral("Category"), Category)
            .Int(QStringLiteral("StatePara"), StatePara)
            .Custom(QStringLiteral("StatePositive"),
                    [this](const QString& value) { StatePositive = IsTrueText(value); })
            .Custom(QStringLiteral("WireType"), [this](const QString& value) { WireType = WireTypeOfText(value); })
            .Int(QStringLiteral("DWordRangeBegin"), DWordRangeBegin)
            .Run(element);
    if (read)
        Params = ReadParaTypes(element, catalogs);
    return read;
}

CParaType* CLadderNodeType::GetParam(int index) const {
    // Any index out of range, negative ones included, gives null instead of throwing.
    if (index < 0 || static_cast<size_t>(index) >= Params.size())
        return nullptr;
    return Params[static_cast<size_t>(index)].get();
}

std::shared_ptr<const CParaType> CLadderNodeType::ShareParam(int index) const {
    const CParaType* param = GetParam(index);
    // The aliasing constructor points at the parameter but owns a share of the node type, so the
    // parameter lives as long as any returned pointer.
    return param ? std::shared_ptr<const CParaType>(Share(), param) : nullptr;
}

// Adds to the caller's counters without resetting them; direction 1 or 3 counts as an input, 2 as
// an output, any other as neither.
void CLadderNodeType::CountParams(int& inputs, int& outputs) const {
    for (const auto& param : Params) {
        if (param->Direction == 1 || param->Direction == 3)
            ++inputs;
        else if (param->Direction == 2)
            ++outputs;
    }
}

CInstType* CLadderNodeType::GetInstType(const CInstTypeTable& instTypes) const {
    // Null when the mapped ID has no instruction type in the given table.
    return instTypes.FindInstType(InstTypeIdOfNodeType(ID));
}

bool CLadderNodeTypeTable::LoadLadderNodeTypes(const CXmlNodeWrapper& table, const CConfigCollection& catalogs) {
    return LoadRecords(table, QStringLiteral("LadderNodeType"),
                       [&catalogs](CLadderNodeType& type, const CXmlNodeWrapper& element) {
                           type.ReadLadderNodeType(element, catalogs);
                       });
}
