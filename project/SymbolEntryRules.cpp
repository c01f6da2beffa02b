/*
 * Checks the address and symbol texts a symbol table accepts. StoredAddress gives an address's
 * stored form, or none when no address type matches it. SymbolRefusal gives a refusal string id,
 * or 0 when the symbol is accepted.
 */
#include "project/SymbolEntryRules.h"

#include "project/CAddrTypeTable.h"
#include "project/NameText.h"
#include "project/SymbolEditorStrings.h"

namespace SymbolEntryRules {

std::optional<QString> StoredAddress(const QString& typed, const CAddrTypeTable& addrTypes) {
    QString address = typed.trimmed();
    // An empty address is accepted as it is; only a non-empty one must match an address type.
    if (address.isEmpty())
        return address;
    if (addrTypes.FindAddrType(address) == nullptr)
        return std::nullopt;
    return address.toUpper();
}

int SymbolRefusal(const QString& symbol, const CAddrTypeTable& addrTypes) {
    if (!IsValidNameText(symbol))
        return SymbolEditorStrings::kInvalidSymbolCharacter;
    ClassifiedOperand operand;
    // A symbol that the address table classifies as an operand is refused.
    if (addrTypes.ClassifyOperand(symbol, operand))
        return SymbolEditorStrings::kSymbolIsOperand;
    return 0;
}

} // namespace SymbolEntryRules
