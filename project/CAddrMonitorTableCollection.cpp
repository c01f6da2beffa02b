#include "project/CAddrMonitorTableCollection.h"

CAddrMonitorTableCollection::CAddrMonitorTableCollection() {
    AddMissingTables();
}

void CAddrMonitorTableCollection::Serialize(CArchive& ar) {
    if (ar.IsStoring()) {
        Tables.Serialize(ar);
        return;
    }
    CObjectList<CAddrMonitorTable> loaded;
    loaded.Serialize(ar);
    Tables = std::move(loaded);
    AddMissingTables();
}

void CAddrMonitorTableCollection::ClearEntries() {
    for (CAddrMonitorTable* table : Tables)
        table->Nodes.RemoveAll();
}

void CAddrMonitorTableCollection::AddMissingTables() {
    while (Tables.GetCount() < kMinTables)
        Tables.AddTail(std::make_unique<CAddrMonitorTable>());
}
