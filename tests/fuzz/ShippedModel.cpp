/*
 * Finds the device type QX3-16MR in the loaded list and loads its system configuration into a
 * static collection on the first call.
 */
#include "tests/fuzz/ShippedModel.h"

#include "project/CConfigCollection.h"
#include "project/CDeviceTypeCollection.h"
#include "tests/fuzz/FuzzSupport.h"

namespace Fuzz {

const CConfigCollection& ShippedModelCatalogs() {
    static CConfigCollection catalogs;
    // The lambda runs once; when no device type has that name, loaded stays false and every call
    // reaches Fail.
    static const bool loaded = [] {
        CDeviceTypeCollection devices;
        devices.LoadDeviceTypes();
        for (int i = 0; i < devices.GetCount(); ++i) {
            if (devices.GetAt(i)->Name == QLatin1String("QX3-16MR"))
                return catalogs.LoadSystemConfig(*devices.GetAt(i));
        }
        return false;
    }();
    if (!loaded)
        Fail("the shipped model's catalog does not load");
    return catalogs;
}

} // namespace Fuzz
