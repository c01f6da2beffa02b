#pragma once
#include <QString>
#include <optional>

class CAddrTypeTable;

// What a symbol table accepts in its address and symbol fields, typed into the editor or read from a CSV file.
// Whether another row already has the entry is the caller's question.
namespace SymbolEntryRules {

// The address as a table keeps it: trimmed, normalised by its address type and upper-cased; an empty text stays
// empty. None when the text has no address type.
std::optional<QString> StoredAddress(const QString& typed, const CAddrTypeTable& addrTypes);

// The id of the refusal text of a trimmed, non-empty symbol (a refused character, or a text that is an address
// or a constant); 0 when it may name an address.
int SymbolRefusal(const QString& symbol, const CAddrTypeTable& addrTypes);

} // namespace SymbolEntryRules
