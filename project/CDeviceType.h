#pragma once
#include "project/base/CatalogRecord.h"

#include <QString>
#include <cstdint>

class CXmlNodeWrapper;

// One PLC model of the device catalog: where its own catalogs lie, how it is built and how a package is
// sent to it.
class CDeviceType : public CatalogRecord<CDeviceType> {
public:
    virtual ~CDeviceType() = default;

    // Fills the record from a DeviceType element; false for a null element.
    bool ReadDeviceType(const CXmlNodeWrapper& element);

    int32_t ID = 0;
    QString Complier; // "arm_gcc" or "linux_gcc"
    QString Name;
    QString Path;           // model folder, relative to the program folder
    QString HardwareConfig; // hardware description file in the model folder
    QString Description;
    QString SysFile;   // firmware image in the model's "plcsys" folder
    QString SysFile_2; // a second firmware image, empty when there is none
    int32_t MaxPackLen = 0;
    int32_t UpdateType = 0;
    int32_t RestartTime = 8;
};
