/*
 * Numbers objects by address for a storing archive. Add sets the object's bit in its region's
 * bitmap and records the object at its number's place in m_objects. Find returns 0 while that bit
 * is clear. Bitmaps are reached through an open-addressed region table, behind a cache of the last
 * region asked for. The hash index from address to number is built only when Find meets a set bit.
 */
#include "platform/ArchiveObjectNumbers.h"

namespace {

constexpr std::size_t kFirstRegionSlots = 16;

std::uintptr_t AddressOf(const void* object) {
    return reinterpret_cast<std::uintptr_t>(object);
}

std::size_t HomeSlot(std::uintptr_t region, std::size_t mask) {
    // Multiplies the region by a fixed odd constant, keeps the bits from 32 up, and masks the
    // result to the power-of-two table size, so that nearby regions spread over the table.
    return std::size_t(region * 0x9E3779B97F4A7C15ull >> 32) & mask;
}

} // namespace

ArchiveObjectNumbers::ArchiveObjectNumbers() : m_regions(kFirstRegionSlots) {}

ArchiveObjectNumbers::~ArchiveObjectNumbers() = default;

quint32 ArchiveObjectNumbers::Find(const void* object) {
    const Bitmap* bitmap = BitmapOf(object, false);
    const std::size_t unit = UnitOf(object);
    if (bitmap == nullptr || ((*bitmap)[unit / 64] >> (unit % 64) & 1) == 0)
        return 0;
    // Built once, on the first repeat, from every non-null slot; slot i holds number m_firstNumber
    // + i.
    if (!m_index) {
        m_index = std::make_unique<QHash<const void*, quint32>>();
        m_index->reserve(qsizetype(m_objects.size()));
        for (std::size_t i = 0; i < m_objects.size(); ++i) {
            if (m_objects[i] != nullptr)
                m_index->insert(m_objects[i], quint32(m_firstNumber + i));
        }
    }
    return m_index->value(object);
}

void ArchiveObjectNumbers::Add(const void* object, quint32 number) {
    if (m_objects.empty())
        m_firstNumber = number;
    Q_ASSERT(number >= m_firstNumber + m_objects.size());
    Bitmap& bitmap = *BitmapOf(object, true);
    const std::size_t unit = UnitOf(object);
    bitmap[unit / 64] |= quint64(1) << (unit % 64);
    // Numbers skipped since the last Add went to classes and stay null. With first number 5, an
    // Add with number 8 resizes to 3 and puts the object at index 3.
    m_objects.resize(number - m_firstNumber);
    m_objects.push_back(object);
    if (m_index)
        m_index->insert(object, number);
}

std::size_t ArchiveObjectNumbers::UnitOf(const void* object) {
    // A region holds exactly 4096 units, so the modulo gives the unit's place within it. Address
    // 0x10018 gives unit 0x2003 % 4096 = 3, in region 2 + 1 = 3.
    return std::size_t(AddressOf(object) >> kUnitShift) % (kWordsPerBitmap * 64);
}

ArchiveObjectNumbers::Bitmap* ArchiveObjectNumbers::BitmapOf(const void* object, bool make) {
    // Region numbers start at 1, so that 0 marks an empty slot.
    const std::uintptr_t region = (AddressOf(object) >> kRegionShift) + 1;
    if (region == m_lastRegion)
        return m_lastBitmap;
    Bitmap* bitmap = FindOrMakeBitmap(region, make);
    if (bitmap != nullptr) {
        m_lastRegion = region;
        m_lastBitmap = bitmap;
    }
    return bitmap;
}

ArchiveObjectNumbers::Bitmap* ArchiveObjectNumbers::FindOrMakeBitmap(std::uintptr_t region, bool make) {
    const std::size_t mask = m_regions.size() - 1;
    std::size_t index = HomeSlot(region, mask);
    // Linear probing; it always ends at an empty slot because the table is kept at most half full.
    while (m_regions[index].region != 0 && m_regions[index].region != region)
        index = (index + 1) & mask;
    if (m_regions[index].region == region)
        return m_regions[index].bitmap;
    if (!make)
        return nullptr;
    Bitmap* bitmap = m_bitmaps.emplace_back(std::make_unique<Bitmap>()).get();
    m_regions[index] = {region, bitmap};
    if (++m_regionCount * 2 > m_regions.size())
        GrowRegions();
    return bitmap;
}

void ArchiveObjectNumbers::GrowRegions() {
    std::vector<RegionSlot> old(m_regions.size() * 2);
    old.swap(m_regions);
    const std::size_t mask = m_regions.size() - 1;
    for (const RegionSlot& slot : old) {
        if (slot.region == 0)
            continue;
        std::size_t index = HomeSlot(slot.region, mask);
        while (m_regions[index].region != 0)
            index = (index + 1) & mask;
        m_regions[index] = slot;
    }
}
