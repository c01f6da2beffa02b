#pragma once
#include <QHash>
#include <QtGlobal>

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

// The numbers a storing archive gave the objects it wrote, by address, at a fixed cost per object. Every object
// is at least a pointer to its class's table, so two objects never share an 8-byte unit of memory: one bit per
// unit says whether the object there was written, in bitmaps of 32 KB of address space each, made for the parts
// of memory that hold written objects. Asking and adding cost a few instructions and no search. The numbers
// themselves are kept in writing order; an object written a second time, which a stored tree of owned objects
// never holds, is looked up in an index of them made when the first such object comes.
class ArchiveObjectNumbers {
public:
    ArchiveObjectNumbers();
    ~ArchiveObjectNumbers();
    ArchiveObjectNumbers(const ArchiveObjectNumbers&) = delete;
    ArchiveObjectNumbers& operator=(const ArchiveObjectNumbers&) = delete;

    // The number given to `object`, 0 while it has none.
    quint32 Find(const void* object);
    // Gives `object`, which has none, its number; numbers rise from one call to the next.
    void Add(const void* object, quint32 number);

private:
    static constexpr int kUnitShift = 3;    // 8-byte units
    static constexpr int kRegionShift = 15; // 32 KB of address space per bitmap
    static constexpr std::size_t kWordsPerBitmap = (std::size_t(1) << (kRegionShift - kUnitShift)) / 64;
    using Bitmap = std::array<quint64, kWordsPerBitmap>;

    // The bit of `object` in its region's bitmap.
    static std::size_t UnitOf(const void* object);
    // The bitmap of the region holding `object`; made, all clear, when `make` is set and there is none yet.
    Bitmap* BitmapOf(const void* object, bool make);
    Bitmap* FindOrMakeBitmap(std::uintptr_t region, bool make);
    void GrowRegions();

    // Bitmaps by region: open addressing on the region number, a power of two of slots, at most half used.
    struct RegionSlot {
        std::uintptr_t region = 0; // 0: empty
        Bitmap* bitmap = nullptr;
    };
    std::vector<RegionSlot> m_regions;
    std::size_t m_regionCount = 0;
    std::vector<std::unique_ptr<Bitmap>> m_bitmaps;
    // The region asked for last: neighbouring objects share one, so most look-ups end here.
    std::uintptr_t m_lastRegion = 0;
    Bitmap* m_lastBitmap = nullptr;

    // The object of each number from the first one added, in writing order; null for a number that went to
    // something else (a class).
    std::vector<const void*> m_objects;
    quint32 m_firstNumber = 0;
    // Made from m_objects when an object is found written before, and kept up to date from then on.
    std::unique_ptr<QHash<const void*, quint32>> m_index;
};
