#pragma once
#include "project/PackageHeader.h"

#include <QByteArray>
#include <QMap>
#include <QString>
#include <cstdint>
#include <initializer_list>

// A download package for the loader tests, put together section by section and written to a file. By default:
// a device of update type 1, a program image of 600 bytes, a 1000-byte configuration block without modules and
// system firmware A and B; module slots and firmware, upload permission and a 7-Zip project archive on request.
class LoaderPackage {
public:
    static constexpr uint16_t kDeviceId = 3140;
    static constexpr uint16_t kSystemVersionA = 30;
    static constexpr uint16_t kSystemVersionB = 5;

    LoaderPackage();

    void SetDevice(uint16_t id, uint32_t updateType, uint32_t restartTime);
    // Replaces a section's bytes and version (low 16 bits sent).
    void SetSection(int slot, const QByteArray& bytes, uint32_t version = 0);
    // Bytes of `size` that differ from section to section, so a misplaced block shows.
    static QByteArray Pattern(int size, int seed);
    // System firmware A and B with the versions above.
    void AddSystemFirmware();
    // Module types of slots 1 to 8 in the configuration block (0: empty).
    void PlaceModules(std::initializer_list<int16_t> types);
    // Bytes 0 to 89 of the configuration block allow the upload with this password.
    void AllowUpload(const QString& password);
    // The project archive section: `projectFile` packed by the program folder's archiver "z".
    void AddArchiveOf(const QByteArray& projectFile);
    // The start of a project file of `formatVersion` (the signature, stored in the Unicode form, and the version)
    // followed by `rest`.
    static QByteArray ProjectFile(int32_t formatVersion, const QByteArray& rest);

    QByteArray Section(int slot) const;
    QByteArray Bytes() const;
    // Writes the package; the test fails when it cannot.
    void Write(const QString& path) const;

private:
    PackageDeviceInfo m_device;
    QMap<int, QByteArray> m_sections;
    QMap<int, uint32_t> m_versions;
};
