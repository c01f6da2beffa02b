/*
 * Builds a two-section package by hand and checks that PackageReader reads its header and
 * sections. It also checks that the reader refuses damaged bytes with an error and the offending
 * slot, needs a 1000-byte configuration section, and refuses a folder or a missing file.
 */
#include "project/PackageReader.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>

namespace {

// A package of two sections, a 6-byte image and the configuration section, written by hand.
class PackageBytes {
public:
    PackageBytes() {
        // The image starts at 500, just past the header, and holds 8 bytes. Its sum, 21, covers
        // the six image bytes; the two zero pad bytes add nothing.
        m_header[PackageHeader::ProgramImage] = {1, 500, 8, 0, 1 + 2 + 3 + 4 + 5 + 6};
        // The configuration follows the image at 508 = 500 + 8, and Bytes() fills in its sum.
        m_header[PackageHeader::ConfigBlock] = {0, 508, 1000, 0, 0};
        m_header.SetDeviceInfo({3301, 1024, 2, 8});
        m_config = QByteArray(1000, '\0');
        m_config[90] = 7;                                      // behind the program information
        qToLittleEndian<int16_t>(2011, m_config.data() + 422); // module slot 1
        m_config[25] = 1;
    }

    // The configuration sum is recomputed on each call, so it always matches the contents. Other
    // header changes made through Header() stay as they are.
    QByteArray Bytes() {
        uint32_t sum = 0;
        for (const char byte : m_config)
            sum += static_cast<uint8_t>(byte);
        m_header[PackageHeader::ConfigBlock].Sum = sum;
        return m_header.ToBytes() + QByteArray::fromHex("0102030405060000") + m_config;
    }
    PackageHeader& Header() { return m_header; }

private:
    PackageHeader m_header;
    QByteArray m_config;
};

} // namespace

TEST(PackageReader, ReadsTheHeadAndTheSections) {
    PackageBytes package;
    PackageReader reader;
    ASSERT_TRUE(reader.ReadBytes(package.Bytes()));
    EXPECT_EQ(reader.GetError(), PackageReader::Error::None);
    EXPECT_EQ(reader.Header().DeviceInfo(), (PackageDeviceInfo{3301, 1024, 2, 8}));
    EXPECT_EQ(reader.Header()[PackageHeader::ProgramImage].Lead, 1u);
    EXPECT_EQ(reader.Section(PackageHeader::ProgramImage).toByteArray(), QByteArray::fromHex("0102030405060000"));
    // Slots with no entry read as empty sections.
    EXPECT_TRUE(reader.Section(PackageHeader::ProjectArchive).isEmpty());
    EXPECT_TRUE(reader.Section(PackageHeader::DeviceIdentity).isEmpty());
    EXPECT_EQ(reader.Section(PackageHeader::ConfigBlock).size(), 1000);
    EXPECT_TRUE(reader.InfoRecord().AllowUpload);
    EXPECT_EQ(reader.ModuleSlots().Record(0).ID(), 2011);
    EXPECT_EQ(reader.ModuleSlots().Record(1).ID(), 0);
}

TEST(PackageReader, RefusesADamagedPackage) {
    // Each case changes one thing in an otherwise good package before its bytes are built, so only
    // that change can cause the error.
    const auto damage = [](auto change) {
        PackageBytes package;
        change(package);
        return package.Bytes();
    };
    // Cutting the last byte leaves the configuration section, slot 1, one byte short. Offset 496
    // starts the image inside the header, and overwriting the first nine bytes breaks the magic
    // while keeping the length.
    const struct {
        const char* what;
        QByteArray bytes;
        PackageReader::Error error;
        int slot;
    } cases[] = {
        {"empty", QByteArray(), PackageReader::Error::TooShort, -1},
        {"cut in the head", damage([](PackageBytes&) {}).left(499), PackageReader::Error::TooShort, -1},
        {"no magic", QByteArray("OSKAVI-TS") + damage([](PackageBytes&) {}).mid(9), PackageReader::Error::NoMagic, -1},
        {"cut in a section", damage([](PackageBytes&) {}).chopped(1), PackageReader::Error::SectionOutside, 1},
        {"section in the head", damage([](PackageBytes& p) { p.Header()[PackageHeader::ProgramImage].Offset = 496; }),
         PackageReader::Error::SectionOutside, 0},
        {"size wrapping around", damage([](PackageBytes& p) {
             // 600 + 0xFFFFFF00 wraps in 32 bits to 344, an end inside the package, yet the
             // section must still be refused.
             p.Header()[PackageHeader::SystemFirmwareB] = {0, 600, 0xFFFFFF00u, 1, 0};
         }),
         PackageReader::Error::SectionOutside, 15},
        {"image sum", damage([](PackageBytes& p) { p.Header()[PackageHeader::ProgramImage].Sum += 1; }),
         PackageReader::Error::SumMismatch, 0},
    };
    for (const auto& c : cases) {
        PackageReader reader;
        EXPECT_FALSE(reader.ReadBytes(c.bytes)) << c.what;
        EXPECT_EQ(reader.GetError(), c.error) << c.what;
        EXPECT_EQ(reader.ErrorSlot(), c.slot) << c.what;
        // A refused package leaves no configuration section to read.
        EXPECT_TRUE(reader.Section(PackageHeader::ConfigBlock).isEmpty()) << c.what;
    }
}

TEST(PackageReader, NeedsAConfigurationSectionOfAThousandBytes) {
    QByteArray bytes = PackageBytes().Bytes();
    // The configuration section's last four bytes are zero, so at 996 bytes it still adds up.
    PackageReader reader;
    PackageHeader header = *PackageHeader::FromBytes(bytes);
    header[PackageHeader::ConfigBlock].Size = 996;
    bytes.replace(0, PackageHeader::kSize, header.ToBytes());
    EXPECT_FALSE(reader.ReadBytes(bytes));
    EXPECT_EQ(reader.GetError(), PackageReader::Error::ConfigSize);

    // A cleared entry, with size zero, is refused with the same error.
    header[PackageHeader::ConfigBlock] = {};
    bytes.replace(0, PackageHeader::kSize, header.ToBytes());
    EXPECT_FALSE(reader.ReadBytes(bytes));
    EXPECT_EQ(reader.GetError(), PackageReader::Error::ConfigSize);
}

TEST(PackageReader, ReadsOnlyRegularFiles) {
    const QTemporaryDir folder;
    PackageReader reader;
    // A folder and a missing path fail alike when opened.
    EXPECT_FALSE(reader.Read(folder.path()));
    EXPECT_EQ(reader.GetError(), PackageReader::Error::CannotOpen);
    EXPECT_FALSE(reader.Read(folder.filePath(QStringLiteral("missing.szd"))));
    EXPECT_EQ(reader.GetError(), PackageReader::Error::CannotOpen);

    QFile file(folder.filePath(QStringLiteral("plant.szd")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(PackageBytes().Bytes());
    file.close();
    // The same reader succeeds after those failures, so an earlier error does not block a new
    // read.
    EXPECT_TRUE(reader.Read(file.fileName()));
}
