/*
 * Converts the 500-byte package head to and from bytes. The magic is copied as raw bytes, and each
 * slot becomes five little-endian 32-bit words, starting at offset 0x10. When writing, the bytes
 * after the last slot stay zero. Device information is packed into slots 4 and 5 as ordinary slot
 * words.
 */
#include "project/PackageHeader.h"

#include <QtEndian>
#include <algorithm>

namespace {

constexpr char kMagicText[] = "oskavi-ts";
// A 20-byte slot gives 5 words, in the order Words and FromWords both use.
constexpr int kWordsPerSlot = PackageHeader::kSlotSize / 4;

std::array<uint32_t, kWordsPerSlot> Words(const PackageSlot& slot) {
    return {slot.Lead, slot.Offset, slot.Size, slot.Version, slot.Sum};
}

PackageSlot FromWords(const std::array<uint32_t, kWordsPerSlot>& words) {
    return {words[0], words[1], words[2], words[3], words[4]};
}

} // namespace

PackageHeader::PackageHeader() {
    // Only the text's characters are copied, without its terminating null, so the rest of the
    // magic stays zero.
    std::copy_n(kMagicText, sizeof kMagicText - 1, m_magic.begin());
}

std::optional<PackageHeader> PackageHeader::FromBytes(QByteArrayView bytes) {
    if (bytes.size() < kSize)
        return std::nullopt;
    PackageHeader header;
    std::copy_n(bytes.data(), kMagicSize, header.m_magic.begin());
    for (int slot = 0; slot < kSlotCount; ++slot) {
        std::array<uint32_t, kWordsPerSlot> words{};
        // Slot 3, for example, starts at 0x10 + 3 * 20 = 76.
        const char* at = bytes.data() + kFirstSlotOffset + slot * kSlotSize;
        for (int word = 0; word < kWordsPerSlot; ++word)
            words[static_cast<std::size_t>(word)] = qFromLittleEndian<uint32_t>(at + 4 * word);
        header[slot] = FromWords(words);
    }
    return header;
}

QByteArray PackageHeader::ToBytes() const {
    // 16 magic bytes plus 24 slots of 20 bytes fill 496 bytes; the last word stays zero.
    QByteArray bytes(kSize, '\0');
    std::copy(m_magic.begin(), m_magic.end(), bytes.begin());
    for (int slot = 0; slot < kSlotCount; ++slot) {
        char* at = bytes.data() + kFirstSlotOffset + slot * kSlotSize;
        for (const uint32_t word : Words((*this)[slot])) {
            qToLittleEndian(word, at);
            at += 4;
        }
    }
    return bytes;
}

bool PackageHeader::HasMagic() const {
    std::array<char, kMagicSize> expected{};
    std::copy_n(kMagicText, sizeof kMagicText - 1, expected.begin());
    return m_magic == expected;
}

void PackageHeader::SetDeviceInfo(const PackageDeviceInfo& info) {
    (*this)[DeviceIdentity] = FromWords({0, 1, info.TypeId, 0, 0});
    (*this)[DeviceLimits] = FromWords({1, 1, info.MaxPackLen, info.UpdateType, info.RestartTime});
}

PackageDeviceInfo PackageHeader::DeviceInfo() const {
    const PackageSlot& limits = (*this)[DeviceLimits];
    // Only the Size word of slot 4 and the Size, Version and Sum words of slot 5 are read back;
    // the lead words are not checked.
    return {(*this)[DeviceIdentity].Size, limits.Size, limits.Version, limits.Sum};
}
