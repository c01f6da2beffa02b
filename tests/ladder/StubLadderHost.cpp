#include "StubLadderHost.h"

void StubLadderHost::ResolveOperandText(const QString& text, QString& address, QString& symbol) const {
    const QString first = text.section(u':', 0, 0);
    if (symbols.contains(first)) {
        address = first;
        symbol = symbols.value(first);
        return;
    }
    const QString byName = symbols.key(first);
    if (!byName.isEmpty()) {
        address = byName;
        symbol = first;
        return;
    }
    address = first;
}
