#pragma once
#include <memory>

// A record of a catalog read from the model's files (address and node types, models, boards, bus modules) that
// may be held beyond its table's next reload. Tables share their records; whatever must outlive a reload or a
// removal holds a share of its own, plain look-ups a pointer. A record is freed with its last share, so reloads
// cost no memory and leave no pointer dangling.
template <class Record> class CatalogRecord : public std::enable_shared_from_this<Record> {
public:
    // A share of the record, which keeps it alive. A record that no table holds (a caller's own) is not shared
    // and is answered without ownership.
    std::shared_ptr<const Record> Share() const {
        if (std::shared_ptr<const Record> shared = this->weak_from_this().lock())
            return shared;
        return std::shared_ptr<const Record>(std::shared_ptr<const Record>(), static_cast<const Record*>(this));
    }
    std::shared_ptr<Record> Share() {
        if (std::shared_ptr<Record> shared = this->weak_from_this().lock())
            return shared;
        return std::shared_ptr<Record>(std::shared_ptr<Record>(), static_cast<Record*>(this));
    }
};
