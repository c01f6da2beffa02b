/*
 * Converts program information between a project's settings and the 90-byte record a package
 * carries. FromSetting takes the settings, encoding the MD5 text in the OEM code page and
 * scrambling the upload password into its block. ToBytes and FromBytes lay the same fields out at
 * fixed offsets, little-endian for the 16-bit values. UploadPassword recovers the password text
 * from the block.
 */
#include "project/ProjectInfoRecord.h"

#include "platform/TextCodec.h"

#include <algorithm>

namespace {

// The layout is: bytes 0-1 version, 2-3 year, 4-8 month to second, 9-24 MD5, 25 upload flag, and
// the password block from 26 onward.
constexpr std::size_t kMd5Offset = 9;
constexpr std::size_t kAllowUploadOffset = 25;
constexpr std::size_t kPasswordOffset = 26;

// The text in the OEM code page, cut or padded with zero bytes to N bytes.
template <std::size_t N> std::array<uint8_t, N> OemField(const QString& text) {
    const QByteArray bytes = TextCodec::ToOem(text);
    std::array<uint8_t, N> field{};
    std::copy_n(bytes.cbegin(), std::min<std::size_t>(N, static_cast<std::size_t>(bytes.size())), field.begin());
    return field;
}

} // namespace

ProjectInfoRecord ProjectInfoRecord::FromSetting(const ProjectSettingValues& setting) {
    ProjectInfoRecord record;
    record.Version = setting.Version;
    record.Date = setting.Date;
    // left() limits the characters to 16, then OemField limits the encoded bytes to 16 as well.
    record.Md5 = OemField<kMd5Size>(setting.Md5.left(kMd5Size));
    record.AllowUpload = setting.AllowUpload;
    // Without upload permission the password block keeps its default value.
    if (setting.AllowUpload)
        ScramblePassword(OemField<16>(setting.UploadPassword), record.PasswordBlock);
    return record;
}

ProjectInfoRecord ProjectInfoRecord::FromBytes(std::span<const uint8_t, kSize> bytes) {
    ProjectInfoRecord record;
    // Little-endian: bytes 0x01, 0x02 give version 0x0201, which is 513.
    record.Version = static_cast<uint16_t>(bytes[0] | bytes[1] << 8);
    // The year is two little-endian bytes; month, day, hour, minute and second take one byte each,
    // in the ArchiveDate field order.
    record.Date = {static_cast<uint16_t>(bytes[2] | bytes[3] << 8), bytes[4], bytes[5], bytes[6], bytes[7], bytes[8]};
    std::copy_n(bytes.begin() + kMd5Offset, kMd5Size, record.Md5.begin());
    record.AllowUpload = bytes[kAllowUploadOffset] != 0;
    std::copy_n(bytes.begin() + kPasswordOffset, record.PasswordBlock.size(), record.PasswordBlock.begin());
    return record;
}

// Mirrors FromBytes offset for offset, so FromBytes(ToBytes()) gives back the same fields; the
// upload flag is stored as 1 or 0.
std::array<uint8_t, ProjectInfoRecord::kSize> ProjectInfoRecord::ToBytes() const {
    std::array<uint8_t, kSize> bytes{};
    bytes[0] = static_cast<uint8_t>(Version);
    bytes[1] = static_cast<uint8_t>(Version >> 8);
    bytes[2] = static_cast<uint8_t>(Date.Year);
    bytes[3] = static_cast<uint8_t>(Date.Year >> 8);
    bytes[4] = Date.Month;
    bytes[5] = Date.Day;
    bytes[6] = Date.Hour;
    bytes[7] = Date.Minute;
    bytes[8] = Date.Second;
    std::copy(Md5.begin(), Md5.end(), bytes.begin() + kMd5Offset);
    bytes[kAllowUploadOffset] = AllowUpload ? 1 : 0;
    std::copy(PasswordBlock.begin(), PasswordBlock.end(), bytes.begin() + kPasswordOffset);
    return bytes;
}

QString ProjectInfoRecord::UploadPassword() const {
    const UploadPasswordBytes bytes = RecoverPassword(PasswordBlock);
    // The password ends at the first zero byte; a block with no zero byte uses all of its bytes.
    const auto end = std::find(bytes.begin(), bytes.end(), uint8_t{0});
    return TextCodec::FromOem(QByteArray(reinterpret_cast<const char*>(bytes.data()), end - bytes.begin()));
}
