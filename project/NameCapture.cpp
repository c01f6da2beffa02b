/*
 * Checks whether a name would clash with subroutines, symbols, unit labels or operand addresses.
 * Each check returns a refusal code, or 0 when the name is accepted. A context without a symbol
 * collection, unit directory or catalogs skips the checks that need it.
 */
#include "project/NameCapture.h"

#include "project/CConfigCollection.h"
#include "project/CSymbolTableCollection.h"
#include "project/ProgramUnitDirectory.h"

namespace {

bool AnyUnit(const OperandContext& context, const std::function<bool(const ProgramUnitDirectory::Unit&)>& matches) {
    // Without a unit directory, no unit matches.
    return context.units && context.units->VisitUnits(matches);
}

} // namespace

namespace NameCapture {

bool NamesSubroutine(const OperandContext& context, const QString& symbol) {
    return AnyUnit(context, [&symbol](const auto& unit) {
        return unit.type == ProgramUnitDirectory::kSubroutineUnit && (unit.name == symbol || unit.label == symbol);
    });
}

bool NamesSystemSymbol(const OperandContext& context, const QString& symbol) {
    if (context.symbols) {
        for (const CSymbolTable* table : context.symbols->GetTables()) {
            // Only system tables count here. A symbol held by a user table does not make this
            // true.
            if (table->IsSystem() && table->FindNodeBySymbol(symbol))
                return true;
        }
    }
    return false;
}

int SymbolRefusal(const OperandContext& context, const QString& symbol) {
    // The subroutine clash is tested first, so its code wins when both clashes hold.
    if (NamesSubroutine(context, symbol))
        return kSymbolNamesSubroutine;
    if (NamesSystemSymbol(context, symbol))
        return kSymbolNamesSystemSymbol;
    return 0;
}

int AliasRefusal(const OperandContext& context, const QString& alias, const void* unit) {
    // The checks run in order, and the first that fails gives the code.
    if (alias.contains(u':'))
        return kAliasHoldsColon;
    if (context.symbols && context.symbols->FindSymbolByName(alias))
        return kAliasNamesSymbol;
    // The alias's own unit is skipped, so an alias may equal the label of the unit it belongs to.
    if (AnyUnit(context, [&](const auto& other) { return other.key != unit && other.label == alias; }))
        return kAliasIsUnitLabel;
    ClassifiedOperand operand;
    // Refused when the alias would parse as an operand address of the model's address types.
    if (context.catalogs && context.catalogs->AddrTypeTable.ClassifyOperand(alias, operand))
        return kAliasIsOperand;
    return 0;
}

int RelabelRefusal(const OperandContext& context, const QString& from, const QString& to) {
    // An unchanged label, or a context without symbols, has nothing to clash with.
    if (from == to || !context.symbols)
        return 0;
    // Either the old or the new address being named by a symbol refuses the relabel.
    if (context.symbols->FindSymbolByAddress(from) || context.symbols->FindSymbolByAddress(to))
        return kLabelNamedBySymbol;
    return 0;
}

} // namespace NameCapture
