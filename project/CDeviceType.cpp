/*
 * Fills a device model from the attributes of its catalog element, one attribute per field, in a
 * single XmlAttributeScan pass whose result is the function's result.
 */
#include "project/CDeviceType.h"

#include "project/base/XmlAttributeScan.h"

bool CDeviceType::ReadDeviceType(const CXmlNodeWrapper& element) {
    return XmlAttributeScan()
        .Int(QStringLiteral("ID"), ID)
        .Text(QStringLiteral("Name"), Name)
        .Text(QStringLiteral("Path"), Path)
        .Custom(QStringLiteral("Description"),
                [this](const QString& value) {
                    // Each "$enter$" marker in the attribute becomes a CR LF line break.
                    Description = QString(value).replace(QStringLiteral("$enter$"), QStringLiteral("\r\n"));
                })
        .Int(QStringLiteral("UpdateType"), UpdateType)
        .Int(QStringLiteral("RestartTime"), RestartTime)
        .Int(QStringLiteral("MaxPackLen"), MaxPackLen)
        .Text(QStringLiteral("Complier"), Complier)
        .Text(QStringLiteral("SysFile"), SysFile)
        .Text(QStringLiteral("SysFile_2"), SysFile_2)
        .Text(QStringLiteral("HardwareConfig"), HardwareConfig)
        .Run(element);
}
