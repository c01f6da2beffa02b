#pragma once
#include <QByteArray>
#include <QList>
#include <cstdint>

// Zip archives with entries a well-behaved archiver would never write ("../x", absolute paths, symbolic links,
// one packed stream under many names) or an archive comment of any text, without password, for the upload's
// unpacking tests.
struct CraftedZipEntry {
    static constexpr uint16_t kStored = 0;
    static constexpr uint16_t kBZip2 = 12;

    QByteArray name;
    QByteArray data; // a symbolic link's target; the packed stream of a packed entry
    bool symbolicLink = false;
    // How `data` is packed, and for a packed entry the CRC and size of what it unpacks to.
    uint16_t method = kStored;
    uint32_t crc = 0;
    uint32_t size = 0;
};

QByteArray CraftedZip(const QList<CraftedZipEntry>& entries, const QByteArray& comment = {});
// The CRC-32 a zip entry carries.
uint32_t ZipCrc32(QByteArrayView bytes);
// Appends a number little-endian, as zip and gzip store them.
void Put16(QByteArray& out, uint16_t value);
void Put32(QByteArray& out, uint32_t value);
