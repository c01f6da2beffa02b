#pragma once
#include "platform/ObjectList.h"
#include "project/CAddrMonitorTable.h"

// The project's watch tables: table i fills watch grid i. There are always at least four.
class CAddrMonitorTableCollection : public CObject {
public:
    static constexpr int kMinTables = 4;

    CAddrMonitorTableCollection();

    // The tables as an object list. Loading replaces the tables and tops them up to four (older files hold
    // three); a failed load leaves them as they were.
    void Serialize(CArchive& ar) override;

    // Empties every table and keeps the tables.
    void ClearEntries();

    CObjectList<CAddrMonitorTable> Tables;

private:
    void AddMissingTables();
};
