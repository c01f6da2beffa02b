/*
 * Answers the loader's questions from the device catalog, which is loaded once at construction,
 * and from the package's own head.
 */
#include "comm/PackageLoaderPolicy.h"

#include "project/PackageHeader.h"

PackageLoaderPolicy::PackageLoaderPolicy() {
    m_catalog.LoadDeviceTypes();
}

QString PackageLoaderPolicy::ModelName(int deviceId) const {
    const CDeviceType* type = m_catalog.FindDeviceType(deviceId);
    return type ? type->Name : QString();
}

int32_t PackageLoaderPolicy::UpdateType(const PackageHeader& header) const {
    return static_cast<int32_t>(header.DeviceInfo().UpdateType);
}
