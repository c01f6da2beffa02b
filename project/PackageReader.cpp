/*
 * Reads a package file whole, up to 128 MiB, and validates it. It checks the length of the head,
 * the magic, each section slot in order and the size of the configuration section. The first
 * failure goes through Fail, which records the error and slot and drops the bytes and the head.
 * After a failure, Section, InfoRecord and ModuleSlots see empty data. On success the accessors
 * slice the kept bytes by the head's slots.
 */
#include "project/PackageReader.h"

#include "platform/RegularFile.h"

namespace {

// A package holds the program image, firmware images and the project archive: a few megabytes.
constexpr qint64 kLargestPackage = qint64(128) << 20;

} // namespace

bool PackageReader::Read(const QString& path) {
    const std::optional<QByteArray> bytes = RegularFile::Read(path, kLargestPackage);
    // Any read that yields no bytes is reported as CannotOpen.
    if (!bytes)
        return Fail(Error::CannotOpen);
    return ReadBytes(*bytes);
}

bool PackageReader::ReadBytes(const QByteArray& bytes) {
    m_bytes = bytes;
    const std::optional<PackageHeader> header = PackageHeader::FromBytes(m_bytes);
    if (!header)
        return Fail(Error::TooShort);
    m_header = *header;
    if (!m_header.HasMagic())
        return Fail(Error::NoMagic);
    for (int slot = 0; slot < PackageHeader::kSlotCount; ++slot) {
        // CheckSection has already recorded the error and slot through Fail.
        if (!CheckSection(slot))
            return false;
    }
    // An absent configuration slot has Size 0, so it fails here as ConfigSize.
    if (m_header[PackageHeader::ConfigBlock].Size != PackageHeader::kConfigSectionSize)
        return Fail(Error::ConfigSize, PackageHeader::ConfigBlock);
    m_error = Error::None;
    m_errorSlot = -1;
    return true;
}

bool PackageReader::CheckSection(int slot) {
    if (!PackageHeader::IsSectionSlot(slot) || m_header[slot].IsEmpty())
        return true;
    const PackageSlot& entry = m_header[slot];
    // The end is computed in 64 bits, so an offset and size near 2^32 cannot wrap below the file
    // size.
    const quint64 end = quint64(entry.Offset) + entry.Size;
    // An offset below 500 would place the section inside the head.
    if (entry.Offset < PackageHeader::kSize || end > quint64(m_bytes.size()))
        return Fail(Error::SectionOutside, slot);
    uint32_t sum = 0;
    for (const char byte : Section(slot))
        sum += static_cast<uint8_t>(byte);
    // Fail returns false, so a mismatch makes the whole expression false.
    return sum == entry.Sum || Fail(Error::SumMismatch, slot);
}

bool PackageReader::Fail(Error error, int slot) {
    m_error = error;
    m_errorSlot = slot;
    m_bytes.clear();
    m_header = PackageHeader();
    return false;
}

QByteArrayView PackageReader::Section(int slot) const {
    if (!PackageHeader::IsSectionSlot(slot) || m_bytes.isEmpty())
        return {};
    const PackageSlot& entry = m_header[slot];
    // An empty slot has offset 0 and size 0 and so gives an empty view.
    return QByteArrayView(m_bytes).sliced(entry.Offset, entry.Size);
}

ProjectInfoRecord PackageReader::InfoRecord() const {
    std::array<uint8_t, ProjectInfoRecord::kSize> bytes{};
    const QByteArrayView config = Section(PackageHeader::ConfigBlock);
    // A section shorter than the record leaves the record's bytes all zero.
    if (config.size() >= qsizetype(bytes.size()))
        std::copy_n(config.begin(), bytes.size(), bytes.begin());
    return ProjectInfoRecord::FromBytes(bytes);
}

ModuleSlotTable PackageReader::ModuleSlots() const {
    SystemConfigBlock block;
    const QByteArrayView config = Section(PackageHeader::ConfigBlock);
    // With nothing read, the configuration section is empty and an empty span is copied in.
    block.CopyIn(0,
                 std::span(reinterpret_cast<const uint8_t*>(config.data()), static_cast<std::size_t>(config.size())));
    return ModuleSlotTable::Load(block);
}
