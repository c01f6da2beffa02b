#include "project/NameCapture.h"

#include "project/CConfigCollection.h"
#include "project/CSymbolTableCollection.h"
#include "project/ProgramUnitDirectory.h"

namespace {

bool AnyUnit(const OperandContext& context, const std::function<bool(const ProgramUnitDirectory::Unit&)>& matches) {
    return context.units && context.units->VisitUnits(matches);
}

} // namespace

namespace NameCapture {

int SymbolRefusal(const OperandContext& context, const QString& symbol) {
    if (AnyUnit(context, [&symbol](const auto& unit) {
            return unit.type == ProgramUnitDirectory::kSubroutineUnit && (unit.name == symbol || unit.label == symbol);
        }))
        return kSymbolNamesSubroutine;
    if (context.symbols) {
        for (const CSymbolTable* table : context.symbols->GetTables()) {
            if (table->IsSystem() && table->FindNodeBySymbol(symbol))
                return kSymbolNamesSystemSymbol;
        }
    }
    return 0;
}

int AliasRefusal(const OperandContext& context, const QString& alias, const void* unit) {
    if (context.symbols && context.symbols->FindSymbolByName(alias))
        return kAliasNamesSymbol;
    if (AnyUnit(context, [&](const auto& other) { return other.key != unit && other.label == alias; }))
        return kAliasIsUnitLabel;
    ClassifiedOperand operand;
    if (context.catalogs && context.catalogs->AddrTypeTable.ClassifyOperand(alias, operand))
        return kAliasIsOperand;
    return 0;
}

} // namespace NameCapture
