#pragma once

class CAddrMonitorTableCollection;
class CSymbolTableCollection;

// A watch row reads its element by address; the symbol it stores is the one that address has in the symbol tables.
namespace WatchRowSymbols {

// Every row with an address takes the symbol its address has now, or none; true when a row changed.
bool TakeCurrent(CAddrMonitorTableCollection& watchTables, const CSymbolTableCollection& symbols);

} // namespace WatchRowSymbols
