/*
 * Builds zip archives in one pass: each entry's local header and data go straight into the output
 * while its central directory entry is collected separately, and the directory and the end record
 * follow the last entry. Put16, Put32 and ZipCrc32 are shared with the gzip builder. Stored
 * entries get their CRC and both sizes from their data, while packed ones take the CRC and
 * unpacked size from the entry.
 */
#include "tests/comm/loader/CraftedZip.h"

#include <QtEndian>
#include <array>

namespace {

constexpr uint32_t kLocalHeader = 0x04034b50;
constexpr uint32_t kCentralHeader = 0x02014b50;
constexpr uint32_t kEndRecord = 0x06054b50;
constexpr uint16_t kMadeOnUnix = 0x031E;
constexpr uint16_t kNeededStored = 10;
constexpr uint16_t kNeededBZip2 = 46;
constexpr uint32_t kRegularMode = 0100644;
constexpr uint32_t kLinkMode = 0120777;

} // namespace

uint32_t ZipCrc32(QByteArrayView bytes) {
    // The 256-entry table is built once, on the first call.
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    // Starts from all ones and inverts at the end, so empty input gives 0.
    uint32_t crc = 0xFFFFFFFFu;
    for (const char byte : bytes)
        crc = table[(crc ^ static_cast<uint8_t>(byte)) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

void Put16(QByteArray& out, uint16_t value) {
    char bytes[2];
    qToLittleEndian(value, bytes);
    out.append(bytes, 2);
}

void Put32(QByteArray& out, uint32_t value) {
    char bytes[4];
    qToLittleEndian(value, bytes);
    out.append(bytes, 4);
}

namespace {

// Version needed, flags, method, time, date, CRC and both sizes, name length and extra length.
void PutCommonFields(QByteArray& out, const CraftedZipEntry& entry) {
    const bool stored = entry.method == CraftedZipEntry::kStored;
    Put16(out, stored ? kNeededStored : kNeededBZip2);
    Put16(out, 0);
    Put16(out, entry.method);
    Put16(out, 0);
    Put16(out, 0x21);
    Put32(out, stored ? ZipCrc32(entry.data) : entry.crc);
    // The packed size is always the number of bytes actually written.
    Put32(out, static_cast<uint32_t>(entry.data.size()));
    Put32(out, stored ? static_cast<uint32_t>(entry.data.size()) : entry.size);
    Put16(out, static_cast<uint16_t>(entry.name.size()));
    Put16(out, 0);
}

} // namespace

QByteArray CraftedZip(const QList<CraftedZipEntry>& entries, const QByteArray& comment) {
    QByteArray zip;
    QByteArray central;
    for (const CraftedZipEntry& entry : entries) {
        // The local header's offset is kept for the central entry, which points back to it.
        const auto offset = static_cast<uint32_t>(zip.size());
        Put32(zip, kLocalHeader);
        PutCommonFields(zip, entry);
        // No data descriptor follows, so the sizes in the header are final.
        zip += entry.name + entry.data;

        Put32(central, kCentralHeader);
        Put16(central, kMadeOnUnix);
        PutCommonFields(central, entry);
        Put16(central, 0); // comment length
        Put16(central, 0); // disk
        Put16(central, 0); // internal attributes
        // The Unix mode sits in the high half of the external attributes, which an archiver reads
        // as a mode because of kMadeOnUnix.
        Put32(central, (entry.symbolicLink ? kLinkMode : kRegularMode) << 16);
        Put32(central, offset);
        central += entry.name;
    }
    const auto centralOffset = static_cast<uint32_t>(zip.size());
    zip += central;
    Put32(zip, kEndRecord);
    // Disk numbers are zero and both entry counts are equal, as for a single-disk archive.
    Put16(zip, 0);
    Put16(zip, 0);
    Put16(zip, static_cast<uint16_t>(entries.size()));
    Put16(zip, static_cast<uint16_t>(entries.size()));
    Put32(zip, static_cast<uint32_t>(central.size()));
    Put32(zip, centralOffset);
    Put16(zip, static_cast<uint16_t>(comment.size()));
    return zip + comment;
}
