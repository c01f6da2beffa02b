#pragma once
#include <memory>
#include <vector>

// An owning list of catalog records in catalog order, looked up by their ID.
template <class Record> class CatalogList {
public:
    const std::vector<std::unique_ptr<Record>>& Modules() const { return m_records; }
    bool IsEmpty() const { return m_records.empty(); }
    void Clear() { m_records.clear(); }
    void Append(std::unique_ptr<Record> record) { m_records.push_back(std::move(record)); }

    // The first record of the catalog with that ID, or null.
    const Record* Find(int id) const {
        for (const auto& record : m_records) {
            if (record->ID == id)
                return record.get();
        }
        return nullptr;
    }

private:
    std::vector<std::unique_ptr<Record>> m_records;
};
