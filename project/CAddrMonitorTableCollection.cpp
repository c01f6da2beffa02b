/*
 * Owns the watch tables as an object list. The constructor and every load top the list up to
 * kMinTables empty tables, so table indexes 0–3 always exist.
 */
#include "project/CAddrMonitorTableCollection.h"

CAddrMonitorTableCollection::CAddrMonitorTableCollection() {
    AddMissingTables();
}

void CAddrMonitorTableCollection::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        Tables.Serialize(ar);
        return;
    }
    // Reading into a separate list is what keeps the old tables when the read throws. A file with
    // three tables ends up with four.
    CObjectList<CAddrMonitorTable> loaded;
    loaded.Serialize(ar);
    Tables = std::move(loaded);
    AddMissingTables();
}

void CAddrMonitorTableCollection::ClearEntries() {
    // Fresh tables, as many as there were: nothing of the project read stays.
    const qsizetype count = Tables.GetCount();
    Tables.RemoveAll();
    while (Tables.GetCount() < count)
        Tables.AddTail(std::make_unique<CAddrMonitorTable>());
}

void CAddrMonitorTableCollection::AddMissingTables() {
    while (Tables.GetCount() < kMinTables)
        Tables.AddTail(std::make_unique<CAddrMonitorTable>());
}
