/*
 * Points the program folder at the source tree's catalog folder for this call, loads the device
 * types there, and loads the system configuration of the first type with that name.
 */
#include "tests/support/ShippedModel.h"

#include "platform/ProgramFolder.h"
#include "project/CConfigCollection.h"
#include "project/CDeviceTypeCollection.h"
#include "tests/support/TestPaths.h"

bool LoadShippedModel(CConfigCollection& catalogs, const char* name) {
    const ProgramFolder::ScopedOverride programFolder(TestPaths::Source(u"/catalog"));
    CDeviceTypeCollection devices;
    if (!devices.LoadDeviceTypes())
        return false;
    for (int i = 0; i < devices.GetCount(); ++i) {
        if (devices.GetAt(i)->Name == QLatin1String(name))
            return catalogs.LoadSystemConfig(*devices.GetAt(i));
    }
    return false;
}
