/*
 * Builds sort keys for symbol table addresses and compares them. KeyOf sorts each address into the
 * empty, typed or untyped group. Before wraps CompareItems so that empty addresses trail in both
 * directions.
 */
#include "project/SymbolAddressOrder.h"

#include "project/CAddrTypeTable.h"

namespace SymbolAddressOrder {

Key KeyOf(const QString& address, const CAddrTypeTable& addrTypes) {
    Key key;
    key.text = address;
    if (address.isEmpty())
        return key;
    QString normalised = address;
    const CAddrType* type = addrTypes.FindAddrType(normalised);
    if (type == nullptr) {
        key.group = Key::Untyped;
        return key;
    }
    key.group = Key::Typed;
    key.typeId = type->ID;
    key.number = type->ParseAddrNumber(normalised);
    return key;
}

int CompareItems(const Key& a, const Key& b) {
    if (a.group != b.group)
        return a.group < b.group ? -1 : 1;
    if (a.group == Key::Untyped) {
        // Untyped addresses are ordered by their text (QString::compare, case-sensitive), with the
        // result clamped to -1, 0 or 1.
        const int order = a.text.compare(b.text);
        return order < 0 ? -1 : order > 0 ? 1 : 0;
    }
    if (a.typeId != b.typeId)
        return a.typeId < b.typeId ? -1 : 1;
    if (a.number != b.number)
        return a.number < b.number ? -1 : 1;
    return 0;
}

bool Before(const Key& a, const Key& b, bool ascending) {
    const bool aEmpty = a.group == Key::Empty;
    const bool bEmpty = b.group == Key::Empty;
    // An empty key is never before a non-empty one in either direction, and two empty keys are
    // false both ways.
    if (aEmpty || bEmpty)
        return !aEmpty && bEmpty;
    const int order = CompareItems(a, b);
    // Descending flips the comparison instead of negating the result, so equal keys stay false
    // both ways, as a strict ordering needs.
    return ascending ? order < 0 : order > 0;
}

} // namespace SymbolAddressOrder
