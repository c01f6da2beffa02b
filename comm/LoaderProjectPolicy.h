#pragma once
#include <QString>
#include <cstdint>

class PackageHeader;

// What a loader road asks of the project it sends: the model name of a device ID, the update type and whether
// the model is checked at all. The main program asks its open project; without one the program folder's
// catalog and the package answer.
class LoaderProjectPolicy {
public:
    virtual ~LoaderProjectPolicy() = default;

    // The catalog name of the device type with this ID; empty when the catalog has none.
    virtual QString ModelName(int deviceId) const = 0;
    // The update type the road follows for the package with this head.
    virtual int32_t UpdateType(const PackageHeader& header) const = 0;
    // Whether a package for another device model is refused or asked about; false sends it to any PLC.
    virtual bool ChecksDeviceModel() const { return true; }
};
