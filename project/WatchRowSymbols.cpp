/*
 * Brings the symbol stored in each watch row up to date by looking up the row's address in the
 * symbol table collection.
 */
#include "project/WatchRowSymbols.h"

#include "project/CAddrMonitorTableCollection.h"
#include "project/CSymbolTableCollection.h"

namespace WatchRowSymbols {

bool TakeCurrent(CAddrMonitorTableCollection& watchTables, const CSymbolTableCollection& symbols) {
    bool changed = false;
    for (CAddrMonitorTable* table : watchTables.Tables) {
        for (CAddrMonitorNode* row : table->Nodes) {
            // Rows without an address keep whatever symbol they hold.
            if (row->Address.isEmpty())
                continue;
            const CSymbolNode* symbol = symbols.FindSymbolByAddress(row->Address);
            // An address that no symbol row holds clears the row's symbol.
            QString current = symbol ? symbol->Symbol() : QString();
            if (current != row->Symbol) {
                row->Symbol = std::move(current);
                changed = true;
            }
        }
    }
    return changed;
}

} // namespace WatchRowSymbols
