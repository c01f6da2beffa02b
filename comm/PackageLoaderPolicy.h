#pragma once
#include "comm/LoaderProjectPolicy.h"
#include "project/CDeviceTypeCollection.h"

// The loader's answers without a project: model names from the device catalog of the program folder, the
// update type from the package's head (offset 0x80).
class PackageLoaderPolicy : public LoaderProjectPolicy {
public:
    // Reads the catalog; a catalog that does not load names no model.
    PackageLoaderPolicy();

    QString ModelName(int deviceId) const override;
    int32_t UpdateType(const PackageHeader& header) const override;

private:
    CDeviceTypeCollection m_catalog;
};
