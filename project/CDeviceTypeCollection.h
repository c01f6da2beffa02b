#pragma once
#include "project/CDeviceType.h"

#include <memory>
#include <vector>

// The device catalog: the PLC models listed in "devicetype.xml" in the program folder, in file order. It shares
// its models (CatalogRecord): a model held beyond a reload (the current model) keeps a share of its own, and
// the models of earlier loads are freed with their last share.
class CDeviceTypeCollection {
public:
    virtual ~CDeviceTypeCollection() = default;

    // Empties the catalog and reads it again. False (and an empty catalog) when the file does not load.
    // A model whose folder would lie outside the program folder, or whose hardware description or firmware
    // images would lie outside its folder, is left out.
    bool LoadDeviceTypes();

    // The first model with this ID, or null.
    CDeviceType* FindDeviceType(int32_t id) const;

    int GetCount() const { return static_cast<int>(m_types.size()); }
    CDeviceType* GetAt(int index) const { return m_types.at(static_cast<size_t>(index)).get(); }

private:
    std::vector<std::shared_ptr<CDeviceType>> m_types;
};
