/*
 * Builds a download package for tests. It holds sections keyed by header slot, each with a
 * version, plus a device record and module types written into the configuration block. The
 * constructor makes a default package: program image, config block, no modules and both system
 * firmwares. Tests change it with SetSection, PlaceModules, AllowUpload or AddArchiveOf, then
 * Bytes lays out the header and sections and Write puts them on disk. Section gives a slot's bytes
 * padded the way the loader sends them, for comparison with what the PLC received.
 */
#include "tests/comm/loader/LoaderPackage.h"

#include "codegen/CBuildRedir.h"
#include "codegen/PackageSections.h"
#include "codegen/ProjectArchive.h"
#include "project/ProjectInfoRecord.h"
#include "project/UploadPasswordBlock.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>
#include <vector>

namespace {

// The type of module slot k is the 16-bit value at byte 422 + 24 k of the configuration block.
constexpr int kFirstModuleId = 422;
// For example, slot 2's type sits at 422 + 24 * 2 = 470 and 471.
constexpr int kModuleRecordSize = 24;
// PlaceModules fills all eight slots. Shorter lists are padded with type 0, and longer ones are
// cut to eight.
constexpr int kModuleSlots = 8;

} // namespace

LoaderPackage::LoaderPackage() {
    // Update type 1 and restart time 10 are the defaults that the firmware tests and the countdown
    // rely on.
    SetDevice(kDeviceId, 1, 10);
    SetSection(PackageHeader::ProgramImage, Pattern(600, 11), 7);
    SetSection(PackageHeader::ConfigBlock, Pattern(PackageHeader::kConfigSectionSize, 12));
    PlaceModules({});
    AddSystemFirmware();
}

void LoaderPackage::SetDevice(uint16_t id, uint32_t updateType, uint32_t restartTime) {
    m_device = {id, 512, updateType, restartTime};
}

void LoaderPackage::SetSection(int slot, const QByteArray& bytes, uint32_t version) {
    // A later call for the same slot replaces both its bytes and its version.
    m_sections[slot] = bytes;
    m_versions[slot] = version;
}

QByteArray LoaderPackage::Pattern(int size, int seed) {
    QByteArray bytes(size, '\0');
    for (int i = 0; i < size; ++i)
        bytes[i] = static_cast<char>((i * 7 + seed * 31 + i / 251) & 0xFF);
    return bytes;
}

void LoaderPackage::AddSystemFirmware() {
    SetSection(PackageHeader::SystemFirmwareA, Pattern(600, 3), kSystemVersionA);
    SetSection(PackageHeader::SystemFirmwareB, Pattern(600, 15), kSystemVersionB);
}

void LoaderPackage::PlaceModules(std::initializer_list<int16_t> types) {
    QByteArray& config = m_sections[PackageHeader::ConfigBlock];
    std::vector<int16_t> ids(types);
    ids.resize(kModuleSlots, 0);
    for (int slot = 0; slot < kModuleSlots; ++slot) {
        const int at = kFirstModuleId + kModuleRecordSize * slot;
        // The low byte comes first: the type is stored little-endian.
        config[at] = static_cast<char>(ids[slot] & 0xFF);
        config[at + 1] = static_cast<char>((ids[slot] >> 8) & 0xFF);
    }
}

void LoaderPackage::AllowUpload(const QString& password) {
    ProjectInfoRecord record;
    record.AllowUpload = true;
    UploadPasswordBytes bytes{};
    // The password is Latin-1, cut to the buffer's size, and the remaining bytes stay zero.
    const QByteArray text = password.toLatin1().left(bytes.size());
    std::copy(text.begin(), text.end(), bytes.begin());
    ScramblePassword(bytes, record.PasswordBlock);
    const auto head = record.ToBytes();
    // The scrambled record overwrites the start of the configuration block and leaves the rest,
    // including module types, untouched.
    m_sections[PackageHeader::ConfigBlock].replace(0, head.size(),
                                                   QByteArray(reinterpret_cast<const char*>(head.data()), head.size()));
}

void LoaderPackage::AddArchiveOf(const QByteArray& projectFile) {
    // The project is written to a temporary file so ProjectArchive can archive it from disk. The
    // archive becomes the ProjectArchive section.
    QTemporaryDir work;
    const QString project = work.filePath(QStringLiteral("plant.szp"));
    QFile file(project);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_EQ(file.write(projectFile), projectFile.size());
    file.close();
    CBuildRedir runner;
    QByteArray archive;
    PackageSlot slot;
    ASSERT_TRUE(ProjectArchive(runner).Append(project, archive, slot));
    SetSection(PackageHeader::ProjectArchive, archive);
}

QByteArray LoaderPackage::ProjectFile(int32_t formatVersion, const QByteArray& rest) {
    // A fixed six-byte signature, then the format version as four little-endian bytes, then the
    // caller's bytes.
    const QByteArray signature("\xff\xfe\xff\x01\x31\x00", 6);
    char version[4];
    qToLittleEndian(formatVersion, version);
    return signature + QByteArray(version, 4) + rest;
}

QByteArray LoaderPackage::Section(int slot) const {
    QByteArray padded = m_sections.value(slot);
    // Pads to a multiple of four bytes. For example, 601 bytes get (4 - 1) % 4 = 3 zeros and
    // become 604, while 600 bytes get none.
    padded.append(QByteArray((4 - padded.size() % 4) % 4, '\0'));
    return padded;
}

QByteArray LoaderPackage::Bytes() const {
    PackageHeader header;
    header.SetDeviceInfo(m_device);
    // The zeroed header area reserves the space, and sections are appended after it. The finished
    // header overwrites that area once every entry is filled.
    QByteArray package(PackageHeader::kSize, '\0');
    for (auto it = m_sections.cbegin(); it != m_sections.cend(); ++it) {
        AppendSection(it.value(), package, header[it.key()]);
        // The version is set after AppendSection has filled this slot's header entry.
        header[it.key()].Version = m_versions.value(it.key());
    }
    header[PackageHeader::ProgramImage].Lead = 1;
    package.replace(0, PackageHeader::kSize, header.ToBytes());
    return package;
}

void LoaderPackage::Write(const QString& path) const {
    QFile file(path);
    // Truncate means a longer earlier file leaves no stale tail behind the package.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    const QByteArray bytes = Bytes();
    ASSERT_EQ(file.write(bytes), bytes.size());
}
