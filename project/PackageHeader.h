#pragma once
#include <QByteArray>
#include <QByteArrayView>
#include <array>
#include <cstdint>
#include <optional>

// One 20-byte entry of a package head: five little-endian words. A section slot holds a lead word, the file
// offset of the section, its size with the zero padding to a multiple of 4, its version (the low 16 bits) and the
// sum of its bytes; an absent section's slot is all zero.
struct PackageSlot {
    uint32_t Lead = 0;
    uint32_t Offset = 0;
    uint32_t Size = 0;
    uint32_t Version = 0;
    uint32_t Sum = 0;

    bool IsEmpty() const { return *this == PackageSlot{}; }
    friend bool operator==(const PackageSlot&, const PackageSlot&) = default;
};

// The device type a package was built for, kept in the two information slots of the head.
struct PackageDeviceInfo {
    uint32_t TypeId = 0;
    uint32_t MaxPackLen = 0;
    uint32_t UpdateType = 0;
    uint32_t RestartTime = 0;

    friend bool operator==(const PackageDeviceInfo&, const PackageDeviceInfo&) = default;
};

// The 500-byte head of a download package (".szd"): a 16-byte magic, 24 slots and a zero word. The sections
// follow the head in the file; the slots say where.
class PackageHeader {
public:
    static constexpr int kSize = 500;
    static constexpr int kMagicSize = 16;
    static constexpr int kSlotCount = 24;
    static constexpr int kSlotSize = 20;
    static constexpr int kFirstSlotOffset = 0x10;
    // The configuration section carries this many bytes of the configuration block.
    static constexpr uint32_t kConfigSectionSize = 1000;

    enum Slot : int {
        ProgramImage = 0,
        ConfigBlock = 1,
        SystemFirmwareA = 3,
        DeviceIdentity = 4,  // information, not a section
        DeviceLimits = 5,    // information, not a section
        ModuleFirmwareA = 6, // module slots 1 to 8: 6 to 13
        ProjectArchive = 14,
        SystemFirmwareB = 15,
        ModuleFirmwareB = 16, // module slots 1 to 8: 16 to 23
    };

    // The magic "oskavi-ts" and every slot zero.
    PackageHeader();

    // The first kSize bytes read as a head; null when there are fewer. The magic is taken as it stands.
    static std::optional<PackageHeader> FromBytes(QByteArrayView bytes);
    QByteArray ToBytes() const;

    bool HasMagic() const;
    // Slots 4 and 5 hold information about the device type, not sections.
    static bool IsSectionSlot(int slot) {
        return slot >= 0 && slot < kSlotCount && slot != DeviceIdentity && slot != DeviceLimits;
    }

    PackageSlot& operator[](int slot) { return m_slots.at(static_cast<std::size_t>(slot)); }
    const PackageSlot& operator[](int slot) const { return m_slots.at(static_cast<std::size_t>(slot)); }

    // Slot 4: 0, 1, the type's ID, 0, 0. Slot 5: 1, 1, MaxPackLen, UpdateType, RestartTime.
    void SetDeviceInfo(const PackageDeviceInfo& info);
    PackageDeviceInfo DeviceInfo() const;

private:
    std::array<char, kMagicSize> m_magic{};
    std::array<PackageSlot, kSlotCount> m_slots{};
};
