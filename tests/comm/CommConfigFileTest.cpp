/*
 * Checks how the binary comm.config settings file is read and written, using byte images of
 * versions 0 to 3 written by hand. The images are loaded with ReadCommConfig or LoadCommSettings,
 * and WriteCommConfig's output is compared byte for byte with the version 3 image. Each test makes
 * its own CommConfigFolder, so LoadCommSettings finds only that test's file. FieldsOf flattens a
 * CCommConfig into Fields, whose defaulted equality and PrintTo make a failure print every field.
 * The rules pinned here: a truncated file is refused without touching the object, a missing or
 * corrupt one leads to the defaults, and a failed write leaves the old file in place.
 */
#include "comm/CCommConfig.h"
#include "tests/comm/CommConfigFolder.h"
#include "tests/support/FileSizeLimit.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

// Files written by hand from the format: little-endian u32 fields; strings as ff fe ff, a length byte and
// UTF-16LE characters, or (older, 8-bit builds) a length byte and the characters.
const QByteArray kVersion3 = QByteArray::fromHex("03000000"                  // version
                                                 "01000000"                  // Ethernet
                                                 "fffeff04 43004f004d003300" // "COM3"
                                                 "80250000"                  // 9600 baud
                                                 "07000000"                  // data bits
                                                 "02000000"                  // two stop bits
                                                 "01000000"                  // odd parity
                                                 "b80b0000"                  // 3000 ms
                                                 "0c000000"                  // station 12
                                                 "0100007f"                  // 127.0.0.1
                                                 "0000ffff"                  // 255.255.0.0
                                                 "fe00007f"                  // 127.0.0.254
                                                 "de050000"                  // TCP port 1502
                                                 "07000000");                // Ethernet station 7

// Version 2 ends after the time-out and station and has no Ethernet fields. Type 3 is read as
// kSerial, 00 4b 00 00 is 19200 baud, stop bits 0 come before parity 2, and dc 05 is 1500 ms.
const QByteArray kVersion2 = QByteArray::fromHex("02000000 03000000"
                                                 "fffeff0a 2f006400650076002f0074007400790053003100" // "/dev/ttyS1"
                                                 "004b0000 08000000 00000000 02000000"
                                                 "dc050000 20000000"); // 1500 ms, station 32

// Version 0 has an 8-bit name with no ff fe ff marker, and the file ends after parity, so it holds
// no time-out or station.
const QByteArray kVersion0 = QByteArray::fromHex("00000000 03000000"
                                                 "04 434f4d31" // "COM1", 8-bit
                                                 "80250000 08000000 00000000 00000000");

// Type 2 is read as kUsb, and 00 c2 01 00 is 115200 baud. As in the other versions, stop bits (1)
// come before parity (2).
const QByteArray kVersion1 = QByteArray::fromHex("01000000 02000000"
                                                 "fffeff00" // empty name
                                                 "00c20100 08000000 01000000 02000000");

// Matches kVersion3 field for field. IpText and PortText keep their construction values, so the
// tests set them by hand wherever the file would give other texts.
CCommConfig Version3Settings() {
    CCommConfig settings;
    settings.ConnectionType = CCommConfig::kEthernet;
    settings.ComPortName = QStringLiteral("COM3");
    settings.BaudRate = 9600;
    settings.DataBits = 7;
    settings.StopBitIndex = 2;
    settings.ParityIndex = 1;
    settings.TimeOut = 3000;
    settings.Station = 12;
    settings.IpAddress = 0x7F000001;
    settings.SubnetMask = 0xFFFF0000;
    settings.Gateway = 0x7F0000FE;
    settings.TcpPort = 1502;
    settings.EthernetStation = 7;
    return settings;
}

// Every field, texts included, so a comparison names the first that differs.
struct Fields {
    qint32 type, baud, dataBits, stopBits, parity, timeOut, station, tcpPort, ethernetStation;
    quint32 ip, mask, gateway;
    QString comPort, ipText, portText;
    bool operator==(const Fields&) const = default;
};

Fields FieldsOf(const CCommConfig& c) {
    return {c.ConnectionType, c.BaudRate, c.DataBits,    c.StopBitIndex,    c.ParityIndex,
            c.TimeOut,        c.Station,  c.TcpPort,     c.EthernetStation, c.IpAddress,
            c.SubnetMask,     c.Gateway,  c.ComPortName, c.IpText,          c.PortText};
}

// gtest finds this printer by argument-dependent lookup in the same namespace as Fields. Addresses
// print in hex so they can be read against the 0x7F000001 form.
void PrintTo(const Fields& f, std::ostream* os) {
    *os << "type " << f.type << ", baud " << f.baud << ", bits " << f.dataBits << ", stop " << f.stopBits << ", parity "
        << f.parity << ", time-out " << f.timeOut << ", station " << f.station << ", tcp " << f.tcpPort
        << ", eth station " << f.ethernetStation << ", ip " << std::hex << f.ip << ", mask " << f.mask << ", gateway "
        << f.gateway << std::dec << ", port '" << f.comPort.toStdString() << "', ip text '" << f.ipText.toStdString()
        << "', port text '" << f.portText.toStdString() << "'";
}

Fields Defaults() {
    return {CCommConfig::kUsb,
            115200,
            8,
            0,
            0,
            2000,
            255,
            502,
            1,
            0xC0A86478,
            0xFFFFFF00,
            0xC0A86464,
            QString(),
            QStringLiteral("192.168.100.120"),
            QStringLiteral("502")};
}

} // namespace

TEST(CommConfigFileTest, WithoutAFileTheBuiltInDefaultsApply) {
    const CommConfigFolder folder;
    CCommConfig fresh;
    fresh.LoadCommSettings();
    EXPECT_EQ(FieldsOf(fresh), Defaults());

    // Loading with no file overwrites every field of an object that already held settings, except
    // the one the comment below names.
    CCommConfig used = Version3Settings();
    used.LoadCommSettings();
    Fields expected = Defaults();
    expected.comPort = QStringLiteral("COM3"); // the name is not a number and keeps its value
    EXPECT_EQ(FieldsOf(used), expected);
}

TEST(CommConfigFileTest, Version3IsWrittenAsTheFormatSaysAndReadBack) {
    const CommConfigFolder folder;
    const CCommConfig written = Version3Settings();
    ASSERT_TRUE(WriteCommConfig(written, folder.ConfigPath()));
    // Comparing space-separated hex makes a mismatch show which byte differs.
    EXPECT_EQ(folder.ReadConfig().toHex(' '), kVersion3.toHex(' '));

    CCommConfig read;
    read.LoadCommSettings();
    Fields expected = FieldsOf(written);
    expected.ipText = QStringLiteral("127.0.0.1");
    expected.portText = QStringLiteral("1502");
    EXPECT_EQ(FieldsOf(read), expected);
}

// A version 2 file replaces only the fields it holds. The Ethernet numbers and the hand-set IpText
// stay as the object had them, so IpText is not regenerated from the kept address.
TEST(CommConfigFileTest, Version2LoadsSerialFieldsAndKeepsTheEthernetFields) {
    const CommConfigFolder folder;
    folder.WriteConfig(kVersion2);
    CCommConfig settings = Version3Settings();
    settings.IpText = QStringLiteral("10.0.0.9");
    ASSERT_TRUE(settings.ReadCommConfig(folder.ConfigPath()));

    Fields expected = FieldsOf(Version3Settings());
    expected.ipText = QStringLiteral("10.0.0.9");
    expected.type = CCommConfig::kSerial;
    expected.comPort = QStringLiteral("/dev/ttyS1");
    expected.baud = 19200;
    expected.dataBits = 8;
    expected.stopBits = 0;
    expected.parity = 2;
    expected.timeOut = 1500;
    expected.station = 32;
    EXPECT_EQ(FieldsOf(settings), expected);

    // Whatever version was read, a write always produces version 3.
    ASSERT_TRUE(WriteCommConfig(settings, folder.ConfigPath()));
    EXPECT_EQ(folder.ReadConfig().left(4), QByteArray::fromHex("03000000"));
}

// Both older versions end at parity. TimeOut and Station then fall back to 2000 and 255, while the
// Ethernet fields keep the object's values.
TEST(CommConfigFileTest, VersionsBefore2TakeTheDefaultTimeOutAndStation) {
    const struct {
        const char* name;
        QByteArray bytes;
        qint32 type;
        QString comPort;
        qint32 baud, parity, stopBits;
    } cases[] = {
        {"version 0, 8-bit name", kVersion0, CCommConfig::kSerial, QStringLiteral("COM1"), 9600, 0, 0},
        {"version 1, empty name", kVersion1, CCommConfig::kUsb, QString(), 115200, 2, 1},
    };
    for (const auto& c : cases) {
        const CommConfigFolder folder;
        folder.WriteConfig(c.bytes);
        CCommConfig settings = Version3Settings();
        settings.LoadCommSettings();
        Fields expected = FieldsOf(Version3Settings());
        expected.ipText = QStringLiteral("192.168.100.120"); // texts as Version3Settings() was built
        expected.portText = QStringLiteral("502");
        expected.type = c.type;
        expected.comPort = c.comPort;
        expected.baud = c.baud;
        expected.dataBits = 8;
        expected.stopBits = c.stopBits;
        expected.parity = c.parity;
        expected.timeOut = 2000;
        expected.station = 255;
        EXPECT_EQ(FieldsOf(settings), expected) << c.name;
    }
}

// Setting byte 0 changes the little-endian version from 3 to 4. The fresh object's IP address and
// port remain the defaults, so nothing past the version 2 fields is taken from it.
TEST(CommConfigFileTest, ANewerVersionIsReadAsFarAsVersion2) {
    const CommConfigFolder folder;
    QByteArray newer = kVersion3;
    newer[0] = 4;
    folder.WriteConfig(newer);
    CCommConfig settings;
    ASSERT_TRUE(settings.ReadCommConfig(folder.ConfigPath()));
    EXPECT_EQ(settings.TimeOut, 3000);
    EXPECT_EQ(settings.Station, 12);
    EXPECT_EQ(settings.IpAddress, 0xC0A86478u);
    EXPECT_EQ(settings.TcpPort, 502);
}

TEST(CommConfigFileTest, EveryTruncationGivesTheDefaultsAndChangesNothingHalfway) {
    // Every prefix from 0 to size-1 bytes is tried. No field may change until the whole file has
    // parsed, and LoadCommSettings then falls back to the defaults.
    for (qsizetype size = 0; size < kVersion3.size(); ++size) {
        const CommConfigFolder folder;
        folder.WriteConfig(kVersion3.left(size));

        CCommConfig kept = Version3Settings();
        EXPECT_FALSE(kept.ReadCommConfig(folder.ConfigPath())) << size << " bytes";
        EXPECT_EQ(FieldsOf(kept), FieldsOf(Version3Settings())) << size << " bytes";

        CCommConfig loaded = Version3Settings();
        loaded.LoadCommSettings();
        Fields expected = Defaults();
        expected.comPort = QStringLiteral("COM3"); // the name is not a number and keeps its value
        EXPECT_EQ(FieldsOf(loaded), expected) << size << " bytes";
    }
}

// Each image claims more than it holds: a 0x40-character name with 4 bytes behind it, a length of
// ffffffff ahead of 64 bytes, or text with no archive layout at all.
TEST(CommConfigFileTest, CorruptFilesGiveTheDefaults) {
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"name longer than the file", QByteArray::fromHex("03000000 01000000 fffeff40 41004200")},
        {"name with a 32-bit length", QByteArray::fromHex("02000000 03000000 fffeffffffff") + QByteArray(64, 'A')},
        {"text, not an archive", QByteArrayLiteral("[comm]\nport=COM1\n")},
    };
    for (const auto& c : cases) {
        const CommConfigFolder folder;
        folder.WriteConfig(c.bytes);
        CCommConfig settings;
        settings.LoadCommSettings();
        EXPECT_EQ(FieldsOf(settings), Defaults()) << c.name;
    }
}

// Unlike a truncated file, a missing one still resets the numbers and returns false, while
// ComPortName and IpText are left alone.
TEST(CommConfigFileTest, AFileThatCannotBeOpenedSetsTheNumbersButKeepsTheTexts) {
    const CommConfigFolder folder;
    CCommConfig settings = Version3Settings();
    settings.IpText = QStringLiteral("10.0.0.9");
    EXPECT_FALSE(settings.ReadCommConfig(folder.ConfigPath()));
    Fields expected = Defaults();
    expected.comPort = QStringLiteral("COM3");
    expected.ipText = QStringLiteral("10.0.0.9");
    EXPECT_EQ(FieldsOf(settings), expected);
}

TEST(CommConfigFileTest, AFailedWriteReportsFalseAndLeavesWhatWasThere) {
    const CommConfigFolder folder;
    // A directory at the config path makes opening for writing fail. The second case shows that
    // missing parent folders are not created.
    ASSERT_TRUE(QDir().mkdir(folder.ConfigPath()));
    EXPECT_FALSE(WriteCommConfig(Version3Settings(), folder.ConfigPath()));
    EXPECT_TRUE(QFileInfo(folder.ConfigPath()).isDir());

    const QString missingFolder = folder.ConfigPath() + QStringLiteral("/no/such/comm.config");
    EXPECT_FALSE(WriteCommConfig(Version3Settings(), missingFolder));
    EXPECT_FALSE(QFile::exists(missingFolder));
}

TEST(CommConfigFileTest, AWriteThatDoesNotFitOnTheDiskFailsAndKeepsTheOldFile) {
    const CommConfigFolder folder;
    folder.WriteConfig(kVersion2);
    bool written = true;
    {
        // The size limit applies only inside this block, so the write fails after 16 bytes while
        // the reads below run without it.
        const FileSizeLimit full(16);
        written = WriteCommConfig(Version3Settings(), folder.ConfigPath());
    }
    EXPECT_FALSE(written);
    EXPECT_EQ(folder.ReadConfig(), kVersion2);
    // Only comm.config remains in the folder, so a failed write leaves no side file behind.
    EXPECT_EQ(QDir(QFileInfo(folder.ConfigPath()).path()).entryList(QDir::Files), QStringList{"comm.config"});
}

// Damage anywhere either still reads as some settings or changes nothing; it never crashes or hangs.
TEST(CommConfigFileTest, AnyDamagedByteLoadsOrChangesNothing) {
    for (qsizetype at = 0; at < kVersion3.size(); ++at) {
        // Zero, 0x7f and 0xff per byte put length and marker bytes at their smallest and largest
        // values.
        for (const char value : {'\x00', '\x7f', '\xff'}) {
            const CommConfigFolder folder;
            QByteArray damaged = kVersion3;
            damaged[at] = value;
            folder.WriteConfig(damaged);
            CCommConfig settings = Version3Settings();
            // A read that succeeds may produce any values; only a failed read must leave the
            // object exactly as it was.
            if (!settings.ReadCommConfig(folder.ConfigPath())) {
                EXPECT_EQ(FieldsOf(settings), FieldsOf(Version3Settings())) << "byte " << at;
            }
        }
    }
}
