/*
 * Concatenates one gzip member per entry: a header with the name flag, zero time and Unix as
 * system, the NUL-ended name, one final stored deflate block holding the data, then the data's
 * CRC-32 and length.
 */
#include "tests/comm/loader/CraftedGzip.h"

#include "tests/comm/loader/CraftedZip.h"

namespace {

constexpr char kFlagName = 0x08;
constexpr char kUnixOs = 3;
// The final deflate block, stored.
constexpr char kLastStoredBlock = 0x01;

} // namespace

QByteArray CraftedGzip(const QList<CraftedGzipMember>& members) {
    QByteArray gzip;
    for (const CraftedGzipMember& member : members) {
        gzip += QByteArray("\x1f\x8b\x08", 3);
        gzip += kFlagName;
        Put32(gzip, 0);
        gzip += '\0';
        gzip += kUnixOs;
        gzip += member.name + '\0';
        gzip += kLastStoredBlock;
        const auto length = static_cast<uint16_t>(member.data.size());
        Put16(gzip, length);
        // A stored block gives its length followed by the length's ones' complement.
        Put16(gzip, static_cast<uint16_t>(~length));
        gzip += member.data;
        Put32(gzip, ZipCrc32(member.data));
        Put32(gzip, static_cast<uint32_t>(member.data.size()));
    }
    return gzip;
}
