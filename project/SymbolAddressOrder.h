#pragma once
#include <QString>
#include <cstdint>

class CAddrTypeTable;

// The order of symbol table rows by address: rows with an address type by the type's ID, then by element
// number; addresses without a type after them, by their text; empty addresses last in either direction.
namespace SymbolAddressOrder {

struct Key {
    enum Group { Typed, Untyped, Empty };
    Group group = Empty;
    int32_t typeId = 0;
    int32_t number = 0;
    QString text;
};

Key KeyOf(const QString& address, const CAddrTypeTable& addrTypes);

// -1, 0 or 1 for two non-empty addresses in ascending order.
int CompareItems(const Key& a, const Key& b);

// The strict order of a sort in the given direction, keeping empty addresses last.
bool Before(const Key& a, const Key& b, bool ascending);

} // namespace SymbolAddressOrder
