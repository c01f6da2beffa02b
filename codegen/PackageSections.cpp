/*
 * Appends file data to a package being built and reports files it cannot use. ReadWholeFile reads
 * a regular file of at most kLargestImage bytes. AppendSection records a section's offset, size
 * and byte sum in its slot and pads the package to 4 bytes. The two file appenders combine these,
 * and the firmware appender also strips the head and takes the version from it.
 */
#include "codegen/PackageSections.h"

#include "platform/PromptPort.h"
#include "platform/RegularFile.h"

#include <QDir>
#include <QtEndian>
#include <optional>

namespace {

constexpr int kFirmwareVersionOffset = 8;

// Program and firmware images are a few megabytes at most.
constexpr qint64 kLargestImage = qint64(64) << 20;

// The file's bytes, or null after its error was shown. Anything but a regular file is refused before it is
// read: a pipe or device could block the build.
std::optional<QByteArray> ReadWholeFile(const QString& path) {
    RegularFile::Status status = RegularFile::Status::Opened;
    std::optional<QByteArray> bytes = RegularFile::Read(path, kLargestImage, &status);
    if (!bytes)
        ShowFileError(path, RegularFile::Reason(status));
    return bytes;
}

} // namespace

void AppendSection(QByteArrayView data, QByteArray& package, PackageSlot& slot) {
    slot.Offset = static_cast<uint32_t>(package.size());
    slot.Sum = 0;
    // The sum adds each byte as an unsigned value from 0 to 255.
    for (const char byte : data)
        slot.Sum += static_cast<uint8_t>(byte);
    package.append(data);
    // Padding reaches the next multiple of 4: 10 bytes get 2 zero bytes and Size 12, while 8 bytes
    // get none.
    const qsizetype padding = (4 - data.size() % 4) % 4;
    package.append(padding, '\0');
    slot.Size = static_cast<uint32_t>(data.size() + padding);
}

bool AppendWholeFile(const QString& path, QByteArray& package, PackageSlot& slot) {
    const std::optional<QByteArray> bytes = ReadWholeFile(path);
    // A read failure has already been shown by ReadWholeFile.
    if (!bytes || bytes->isEmpty())
        return false;
    AppendSection(*bytes, package, slot);
    return true;
}

bool AppendPackageFile(const QString& path, QByteArray& package, PackageSlot& slot) {
    const std::optional<QByteArray> bytes = ReadWholeFile(path);
    if (!bytes)
        return false;
    if (bytes->size() < kFirmwareHeadLength) {
        ShowFileError(path,
                      QStringLiteral("the firmware file is shorter than its %1-byte head").arg(kFirmwareHeadLength));
        return false;
    }
    // A file of exactly 16 bytes leaves an empty section of Size 0.
    AppendSection(QByteArrayView(*bytes).sliced(kFirmwareHeadLength), package, slot);
    // The version comes from the original bytes, head included, read as little-endian.
    slot.Version = qFromLittleEndian<uint16_t>(bytes->constData() + kFirmwareVersionOffset);
    return true;
}

void ShowFileError(const QString& path, const QString& reason) {
    PromptPort::MessageBox(QDir::toNativeSeparators(path) + QStringLiteral(": ") + reason, MB_OK | MB_ICONWARNING);
}
