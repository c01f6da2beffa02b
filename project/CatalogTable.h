#pragma once
#include "project/base/CXmlNodeListWrapper.h"
#include "project/base/CXmlNodeWrapper.h"
#include "project/base/CatalogRecord.h"

#include <QString>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

// The records of one per-model catalog in catalog order, with a first-match index by ID. The table shares its
// records (see CatalogRecord) with whatever must outlive a reload or a removal: the address types of a parameter
// type, the parameter type of an operand box.
template <class Record> class CatalogTable {
public:
    int GetCount() const { return static_cast<int>(m_records.size()); }
    Record* GetAt(int index) const { return m_records.at(static_cast<size_t>(index)); }
    const std::vector<Record*>& Records() const { return m_records; }

    // The first record in table order with this ID, or null.
    Record* FindByID(int32_t id) const {
        const auto found = m_firstByID.find(id);
        return found == m_firstByID.end() ? nullptr : found->second;
    }

    // Appends a record at the end of the table.
    void Add(std::shared_ptr<Record> record) {
        Record* added = record.get();
        m_shares.push_back(std::move(record));
        m_records.push_back(added);
        m_firstByID.emplace(added->ID, added);
    }

    // Takes the first record with this ID out of the table; true also when there is none.
    bool RemoveByID(int32_t id) {
        Record* record = FindByID(id);
        if (!record)
            return true;
        std::erase(m_records, record);
        std::erase_if(m_shares, [record](const std::shared_ptr<Record>& share) { return share.get() == record; });
        RebuildIndex();
        return true;
    }

    void RemoveAll() {
        m_records.clear();
        m_shares.clear();
        m_firstByID.clear();
    }

    // Empties the table and appends one record per child element named recordName of the table element,
    // read by read(record, element). A null table element returns false and leaves the table as it was.
    template <class Read> bool LoadRecords(const CXmlNodeWrapper& table, const QString& recordName, Read read) {
        if (table.IsNull())
            return false;
        RemoveAll();
        CXmlNodeListWrapper elements = table.FindChildren(recordName);
        for (int i = elements.GetCount(); i > 0; --i) {
            auto record = std::make_shared<Record>();
            read(*record, elements.NextNode());
            Add(std::move(record));
        }
        return true;
    }

private:
    void RebuildIndex() {
        m_firstByID.clear();
        for (Record* record : m_records)
            m_firstByID.emplace(record->ID, record);
    }

    std::vector<Record*> m_records;
    std::vector<std::shared_ptr<Record>> m_shares; // the table's own shares, in table order
    std::unordered_map<int32_t, Record*> m_firstByID;
};
