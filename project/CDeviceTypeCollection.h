#pragma once
#include "project/CDeviceType.h"

#include <memory>
#include <vector>

// The device catalog: the PLC models listed in "devicetype.xml" in the program folder, in file order.
// Records keep their address as long as the collection: a reload replaces them in the catalog but keeps the
// earlier ones alive, so a model taken before the reload (the current model) never dangles.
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
    std::vector<std::unique_ptr<CDeviceType>> m_types;
    std::vector<std::unique_ptr<CDeviceType>> m_earlierLoads;
};
