#pragma once
#include "project/base/CXmlNodeListWrapper.h"
#include "project/base/CXmlNodeWrapper.h"
#include "project/base/CatalogRecord.h"

#include <QString>
#include <memory>
#include <vector>

// A list of catalog records in catalog order, looked up by their ID. It shares its records (see CatalogRecord).
template <class Record> class CatalogList {
public:
    const std::vector<std::shared_ptr<Record>>& Modules() const { return m_records; }
    bool IsEmpty() const { return m_records.empty(); }
    void Clear() { m_records.clear(); }
    void Append(std::shared_ptr<Record> record) { m_records.push_back(std::move(record)); }

    // The first record of the catalog with that ID, or null.
    const Record* Find(int id) const {
        for (const auto& record : m_records) {
            if (record->ID == id)
                return record.get();
        }
        return nullptr;
    }

    // Replaces the records by one per child element named recordName of the list element that read(element,
    // record) accepts; refused records are left out. False, with the list unchanged, for a missing element.
    bool Load(const CXmlNodeWrapper& list, const QString& recordName,
              bool (*read)(const CXmlNodeWrapper& element, Record& record)) {
        if (list.IsNull())
            return false;
        Clear();
        CXmlNodeListWrapper elements = list.FindChildren(recordName);
        for (int i = 0, count = elements.GetCount(); i < count; ++i) {
            auto record = std::make_shared<Record>();
            if (read(elements.NextNode(), *record))
                Append(std::move(record));
        }
        return true;
    }

private:
    std::vector<std::shared_ptr<Record>> m_records;
};
