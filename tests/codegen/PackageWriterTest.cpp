/*
 * Exercises the package writer through PackageFixture: each case builds a fresh fixture, prepares
 * firmware, bus modules, an archiver or a build variant, calls Write, then checks the package read
 * back, the build folder listing, the temporaries folder, the configuration block, and the prompts
 * and output lines seen. A package is a header of slots, each with lead, offset, size, version and
 * sum, followed by the sections those slots point at. The helpers below turn sections into byte
 * arrays that EXPECT_EQ can compare. ReadBack is only meaningful after a successful Write of the
 * same fixture.
 */
#include "tests/codegen/PackageFixture.h"

#include "codegen/CRedirect.h"
#include "project/ProjectInfoRecord.h"
#include "project/base/OutputLineRecorder.h"
#include "tests/codegen/PelmiraStrings.h"
#include "tests/codegen/RunnerChild.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/ScriptedPrompts.h"

#include "tests/support/TestPaths.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <stop_token>
#include <sys/stat.h>

using namespace std::chrono_literals;

namespace {

// Copies the view into an owned array, so the result outlives the reader's buffer and compares by
// value.
QByteArray Bytes(QByteArrayView view) {
    return view.toByteArray();
}

// Overload for fixed-extent byte spans; the length comes from the template argument N rather than
// a runtime size.
template <std::size_t N> QByteArray Bytes(std::span<const uint8_t, N> bytes) {
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(N));
}

// Byte sum as the slot's Sum field holds it: each char is widened through uint8_t, so bytes above
// 0x7F add 128..255 instead of a negative value, and the total wraps modulo 2^32. Example:
// "0123456789" gives 48+49+…+57 = 525.
uint32_t Sum(const QByteArray& bytes) {
    uint32_t sum = 0;
    for (const char byte : bytes)
        sum += static_cast<uint8_t>(byte);
    return sum;
}

// The section's bytes without the zero padding of `padding` bytes.
QByteArray Data(const PackageReader& package, int slot, qsizetype padding = 0) {
    // chopped drops the trailing padding; with the default 0 the whole section, padding included,
    // is returned.
    return Bytes(package.Section(slot)).chopped(padding);
}

// Unpacks a project archive section as the upload does, with the program folder's archiver; the file inside.
QByteArray Unpack(const QByteArray& archive, const QString& password) {
    // The folder and everything extracted into it are removed when this returns, so the file's
    // bytes must be read before then.
    const QTemporaryDir folder;
    QFile zip(folder.filePath(QStringLiteral("z.zip")));
    EXPECT_TRUE(zip.open(QIODevice::WriteOnly));
    zip.write(archive);
    zip.close();
    CRedirect archiver;
    // The command line is the program folder's archiver with "x", the zip, the password glued to
    // "-p", the output folder glued to "-o", and "-y"; the test expects Run to return 1.
    EXPECT_EQ(
        archiver.Run({TestPaths::BuiltProgram(u"/z"), QStringLiteral("x"), zip.fileName(),
                      QStringLiteral("-p") + password, QStringLiteral("-o") + folder.path(), QStringLiteral("-y")},
                     folder.path()),
        1);
    // A bounded wait, so an archiver that never ends fails the test instead of hanging it.
    EXPECT_TRUE(archiver.Wait(30s));
    // Yields an empty array when nothing was extracted, which is how the wrong-password check
    // tells failure apart.
    QFile project(folder.filePath(QStringLiteral("z.szp")));
    return project.open(QIODevice::ReadOnly) ? project.readAll() : QByteArray();
}

// Each test gets the resource strings loaded for its whole life, so prompt texts resolve, and a
// recorder of the message boxes shown.
class PackageWriterTest : public ::testing::Test {
protected:
    const PelmiraStrings strings;
    ScriptedPrompts prompts;
};

} // namespace

// Two firmware cases: a 17-byte payload, and a bare 16-byte head with no payload at all.
TEST_F(PackageWriterTest, APlainProjectGivesImageFirmwareAndConfiguration) {
    const struct {
        QByteArray firmware;
        uint32_t size;
    } cases[] = {
        {PackageFixture::Firmware(0x0A01, "system firmware A"), 20},
        {PackageFixture::Firmware(0x0A01, ""), 0},
    };
    for (const auto& c : cases) {
        PackageFixture fixture;
        fixture.WriteFirmware(QStringLiteral("sys.bin"), c.firmware);
        // The script would leave a marker file if it ever ran; without AllowUpload the archiver
        // must never start.
        fixture.InstallArchiverScript("touch " + QFile::encodeName(fixture.WorkPath(QStringLiteral("z-started"))));
        const OutputLineRecorder output;
        ASSERT_TRUE(fixture.Write());

        const PackageReader package = fixture.ReadBack();
        const PackageHeader& header = package.Header();
        // The 10-byte image is padded with two zeros to 12 and placed at offset 500; its sum
        // covers only the ten unpadded bytes (525).
        EXPECT_EQ(header[PackageHeader::ProgramImage], (PackageSlot{1, 500, 12, 0, Sum("0123456789")}));
        EXPECT_EQ(Data(package, PackageHeader::ProgramImage), QByteArray("0123456789\0\0", 12));
        // Firmware A follows the image at 500 + 12 = 512; the 17-byte payload is padded to 20, the
        // empty payload gives size 0 and sum 0, and the version comes from the head.
        EXPECT_EQ(header[PackageHeader::SystemFirmwareA],
                  (PackageSlot{0, 512, c.size, 0x0A01, Sum(c.firmware.mid(16))}));
        // left strips the padding so only the payload is compared; for the empty case both sides
        // are empty.
        EXPECT_EQ(Data(package, PackageHeader::SystemFirmwareA).left(c.firmware.size() - 16), c.firmware.mid(16));
        EXPECT_EQ(header.DeviceInfo(), (PackageDeviceInfo{3301, 1024, 2, 8}));
        EXPECT_EQ(header[PackageHeader::DeviceIdentity], (PackageSlot{0, 1, 3301, 0, 0}));
        EXPECT_EQ(header[PackageHeader::DeviceLimits].Lead, 1u);
        // The configuration block starts right after firmware A: 532 with the 20-byte section, 512
        // with the empty one.
        EXPECT_EQ(header[PackageHeader::ConfigBlock].Offset, 512 + c.size);
        // Every slot that a plain project does not use must stay empty.
        for (int slot : {2, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23})
            EXPECT_TRUE(header[slot].IsEmpty()) << slot;

        const QByteArray config = Data(package, PackageHeader::ConfigBlock);
        const QByteArray record = Bytes(ProjectInfoRecord::FromSetting(fixture.Project().GetSetting()).ToBytes());
        // The block opens with the 90-byte project info record; bytes 25..89 of that record are
        // zero (25 + 65 = 90), and the rest is the old block from byte 90 for 910 bytes.
        EXPECT_EQ(config.left(90), record);
        EXPECT_EQ(config.mid(25), QByteArray(65, '\0') + Bytes(fixture.BlockBefore().Bytes()).mid(90, 910));
        // The project's own block is updated too: the record replaces its first 90 bytes, the rest
        // stays as it was.
        EXPECT_EQ(Bytes(fixture.Block().Bytes()), record + Bytes(fixture.BlockBefore().Bytes()).mid(90));

        // Three report lines; the program size reported is the padded image size, 12.
        EXPECT_EQ(output.Lines(),
                  (QStringList{QStringLiteral("用户程序版本号： 7 ,MD5码：0123456789abcdef0123456789abcdef"),
                               QStringLiteral("执行指令占用空间： 12 字节"),
                               QStringLiteral("存档日期： 2024年5月6日 07:08:09")}));
        // After a success the build folder holds only the package; the image plant.bin is no
        // longer listed.
        EXPECT_EQ(fixture.BuildFolderFiles(), QStringList{QStringLiteral("plant.szd")});
        EXPECT_FALSE(QFile::exists(fixture.WorkPath(QStringLiteral("z-started"))));
    }
    // Both cases together must not have shown any prompt.
    EXPECT_TRUE(prompts.Shown().isEmpty());
}

TEST_F(PackageWriterTest, BusModulesCarryTheirFirmwareAndVersionsWhileTheProjectKeepsItsTable) {
    PackageFixture fixture;
    // Gives the model a second system firmware, so the SystemFirmwareB slot is filled.
    fixture.Model().SysFile_2 = QStringLiteral("sysB.bin");
    const QByteArray systemB = PackageFixture::Firmware(0x0B02, "system B");
    const QByteArray module11 = PackageFixture::Firmware(0x0111, "module 2011 A");
    const QByteArray module11B = PackageFixture::Firmware(0x1111, "2011 B");
    const QByteArray module13 = PackageFixture::Firmware(0x0113, "module 2013");
    fixture.WriteFirmware(QStringLiteral("sysB.bin"), systemB);
    fixture.WriteFirmware(QStringLiteral("m11.bin"), module11);
    fixture.WriteFirmware(QStringLiteral("m11b.bin"), module11B);
    fixture.WriteFirmware(QStringLiteral("m13.bin"), module13);
    // The 2013 type's second file is never written; per the comment at 225 it would not be read,
    // since 2013 takes 2011's firmware B.
    fixture.AddModuleType(2013, QStringLiteral("m13.bin"), QStringLiteral("unused-m13b.bin"));
    fixture.AddModuleType(2011, QStringLiteral("m11.bin"), QStringLiteral("m11b.bin"));
    // Modules at positions 0 and 2; position 1 stays free.
    fixture.PlaceModules({{0, 2011}, {2, 2013}});
    // A snapshot of the project's table, to prove that Write changes only what is sent, not the
    // project.
    const ModuleSlotTable projectTable = ModuleSlotTable::Load(fixture.Block());
    ASSERT_TRUE(fixture.Write());

    const PackageReader package = fixture.ReadBack();
    const PackageHeader& header = package.Header();
    const struct {
        int slot;
        QByteArray firmware;
    } sections[] = {
        {PackageHeader::ModuleFirmwareA + 0, module11},  {PackageHeader::ModuleFirmwareA + 2, module13},
        {PackageHeader::SystemFirmwareB, systemB},       {PackageHeader::ModuleFirmwareB + 0, module11B},
        {PackageHeader::ModuleFirmwareB + 2, module11B}, // 2013 is 2011 to the PLC, so 2011's firmware B
    };
    // Each section must lie beyond the previous one, so the list's order is the order in the file:
    // module firmware A, system firmware B, module firmware B.
    uint32_t lastOffset = header[PackageHeader::SystemFirmwareA].Offset;
    for (const auto& s : sections) {
        const PackageSlot& slot = header[s.slot];
        EXPECT_GT(slot.Offset, lastOffset) << s.slot; // in the order of the file
        lastOffset = slot.Offset;
        // The version is the little-endian word at byte 8 of the firmware head.
        EXPECT_EQ(slot.Version, qFromLittleEndian<uint16_t>(s.firmware.constData() + 8)) << s.slot;
        EXPECT_EQ(slot.Sum, Sum(s.firmware.mid(16))) << s.slot;
        // Padding is the slot size minus the payload; for "module 2013" (11 bytes) in a size-12
        // slot that is 1.
        EXPECT_EQ(Data(package, s.slot, slot.Size - (s.firmware.size() - 16)), s.firmware.mid(16)) << s.slot;
    }
    // The configuration block still comes last, after all firmware sections.
    EXPECT_GT(header[PackageHeader::ConfigBlock].Offset, lastOffset);
    for (int slot : {7, 9, 14, 17, 19})
        EXPECT_TRUE(header[slot].IsEmpty()) << slot;

    // The table sent in the package names position 2 as 2011 but keeps 2013's own firmware version
    // 0x0113; the free position reads as ID 0.
    const ModuleSlotTable sent = package.ModuleSlots();
    EXPECT_EQ(sent.Record(0).ID(), 2011);
    EXPECT_EQ(sent.Record(0).FirmVersion(), 0x0111);
    EXPECT_EQ(sent.Record(2).ID(), 2011);
    EXPECT_EQ(sent.Record(2).FirmVersion(), 0x0113);
    EXPECT_EQ(sent.Record(1).ID(), 0);
    // The project keeps its original table with 2013 at position 2.
    EXPECT_EQ(ModuleSlotTable::Load(fixture.Block()), projectTable);
    EXPECT_EQ(ModuleSlotTable::Load(fixture.Block()).Record(2).ID(), 2013);
}

TEST_F(PackageWriterTest, AFailureLeavesNoPackageNoTemporaryAndTheBlockAsItWas) {
    // Messages quote the firmware path with native separators.
    const auto firmwarePath = [](const PackageFixture& fixture) {
        return QDir::toNativeSeparators(fixture.ProgramPath(QStringLiteral("M/plcsys/sys.bin")));
    };
    const struct {
        const char* what;
        std::function<void(PackageFixture&)> prepare;
        std::function<QString(const PackageFixture&)> message;
    } cases[] = {
        {"unknown module type",
         [](PackageFixture& f) {
             // Position 1 gets type 2099, which is not in the catalogue.
             f.AddModuleType(2011, QStringLiteral("sys.bin"), QString());
             f.PlaceModules({{0, 2011}, {1, 2099}});
         },
         [](const PackageFixture&) { return QStringLiteral("Quorra module config error!"); }},
        {"firmware shorter than its head",
         [](PackageFixture& f) { f.WriteFirmware(QStringLiteral("sys.bin"), QByteArray(15, 'x')); },
         [&](const PackageFixture& f) {
             return firmwarePath(f) + QStringLiteral(": the firmware file is shorter than its 16-byte head");
         }},
        {"firmware that is a pipe",
         [](PackageFixture& f) {
             QFile::remove(f.ProgramPath(QStringLiteral("M/plcsys/sys.bin")));
             // Replaces the firmware with a FIFO; opening it for reading could block, so the
             // writer has to refuse it by file type before reading.
             ASSERT_EQ(mkfifo(QFile::encodeName(f.ProgramPath(QStringLiteral("M/plcsys/sys.bin"))).constData(), 0600),
                       0);
         },
         [&](const PackageFixture& f) { return firmwarePath(f) + QStringLiteral(": not a regular file"); }},
        {"archiver exits with 2",
         [](PackageFixture& f) {
             f.Project().GetSetting().AllowUpload = true;
             // The script writes a partial file into its third argument and then exits 2, checking
             // that such a leftover is removed.
             f.InstallArchiverScript("echo partial > \"$3\"; exit 2");
         },
         [](const PackageFixture&) { return QStringLiteral("工程打包失败！"); }},
        {"archiver hangs",
         [](PackageFixture& f) {
             f.Project().GetSetting().AllowUpload = true;
             // exec replaces the shell with the hanging child, so the archiver process itself
             // hangs until the 300 ms timeout ends it.
             f.InstallArchiverScript("exec \"" + QFile::encodeName(RunnerChild::Program()) + "\" hang");
         },
         [](const PackageFixture&) { return QStringLiteral("工程打包失败！"); }},
        {"archiver missing", [](PackageFixture& f) { f.Project().GetSetting().AllowUpload = true; },
         [](const PackageFixture&) { return QStringLiteral("工程打包失败！"); }},
    };
    for (const auto& c : cases) {
        PackageFixture fixture;
        c.prepare(fixture);
        const SystemConfigBlock before = fixture.Block();
        ScriptedPrompts failure;
        // Each case must show exactly one message box, which is answered with OK.
        failure.AnswerMessageBox(IDOK);
        EXPECT_FALSE(fixture.Write(300ms)) << c.what;
        ASSERT_EQ(failure.Shown().size(), 1) << c.what;
        EXPECT_EQ(failure.Shown()[0].text, c.message(fixture)) << c.what;
        // After any failure the block, the build folder and the temporaries are as they were
        // before Write.
        EXPECT_TRUE(fixture.Block() == before) << c.what;
        EXPECT_EQ(fixture.BuildFolderFiles(), QStringList{QStringLiteral("plant.bin")}) << c.what;
        EXPECT_TRUE(fixture.TemporaryFiles().isEmpty()) << c.what;
    }
}

// The program's end stops the build while its archiver hangs: the archiver is ended at once, the package is not
// written, and no message says that the packing failed (the build says it was stopped).
TEST_F(PackageWriterTest, AStoppedBuildEndsItsArchiverWithoutAMessage) {
    PackageFixture fixture;
    fixture.Project().GetSetting().AllowUpload = true;
    fixture.InstallArchiverScript("exec \"" + QFile::encodeName(RunnerChild::Program()) + "\" hang");
    // The stop is requested before Write, so the runner sees an already stopped token as soon as
    // it starts the archiver.
    std::stop_source stop;
    fixture.Runner().SetStopToken(stop.get_token());
    stop.request_stop();
    const SystemConfigBlock before = fixture.Block();
    ScriptedPrompts prompts;
    EXPECT_FALSE(fixture.Write(std::chrono::hours(1))); // a writer that missed the stop would hang the test
    // This local recorder shadows the fixture member, so only prompts from this Write are counted.
    EXPECT_TRUE(prompts.Shown().isEmpty());
    EXPECT_TRUE(fixture.Block() == before);
    EXPECT_EQ(fixture.BuildFolderFiles(), QStringList{QStringLiteral("plant.bin")});
    EXPECT_TRUE(fixture.TemporaryFiles().isEmpty());
}

TEST_F(PackageWriterTest, EachBuildWritesItsPackageAndOnlyTheOldestRevisionCopiesItToHex) {
    const auto contents = [](const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    const struct {
        const char* build;
        VariantTraits traits;
        QStringList files;
    } cases[] = {
        {"current", VariantTraits::Current(), {"plant.szd"}},
        {"2019-08", VariantTraits::Revision201908(), {"plant.szd"}},
        {"2019-06", VariantTraits::Revision201906(), {"plant.hex", "plant.szd"}},
        {"hex-package build", VariantTraits::Hex(), {"plant.hex"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.build);
        PackageFixture fixture;
        fixture.SetBuild(c.traits);
        const QString copy = fixture.WorkPath(QStringLiteral("plant/plant.hex"));
        QByteArray previous;
        // Two different images written in turn; each Write must replace the previous package,
        // which the comparison at 359 checks.
        for (const char* image : {"0123456789", "9876543210"}) {
            QFile file(fixture.ImagePath());
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(image);
            file.close();
            // Only the 2019-06 case gets a stale hex copy, placed before its first write, which
            // must be overwritten.
            if (c.files.size() > 1 && previous.isEmpty()) {
                QFile stale(copy);
                ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
                stale.write("stale");
            }
            ASSERT_TRUE(fixture.Write());
            EXPECT_EQ(fixture.BuildFolderFiles(), c.files);
            const QByteArray package = contents(fixture.PackagePath());
            EXPECT_NE(package, previous);
            if (c.files.size() > 1) {
                // In the 2019-06 build the hex copy equals the package byte for byte.
                EXPECT_EQ(contents(copy), package);
            }
            previous = package;
        }
    }
    EXPECT_TRUE(prompts.Shown().isEmpty());
}

TEST_F(PackageWriterTest, AHexCopyThatCannotBeWrittenFailsAndLeavesNoPackage) {
    PackageFixture fixture;
    fixture.SetBuild(VariantTraits::Revision201906());
    const QString copy = fixture.WorkPath(QStringLiteral("plant/plant.hex"));
    // A directory at the copy's path makes writing the hex copy fail.
    ASSERT_TRUE(QDir().mkdir(copy));
    prompts.AnswerMessageBox(IDOK);
    EXPECT_FALSE(fixture.Write());
    ASSERT_EQ(prompts.Shown().size(), 1);
    // The message begins with the copy's native path and a colon.
    EXPECT_TRUE(prompts.Shown()[0].text.startsWith(QDir::toNativeSeparators(copy) + u':'));
    EXPECT_TRUE(fixture.Block() == fixture.BlockBefore());
    // The image and the directory stay; no package is left beside them.
    EXPECT_EQ(fixture.BuildFolderFiles(), (QStringList{"plant.bin", "plant.hex"}));
    EXPECT_TRUE(QFileInfo(copy).isDir());
    EXPECT_TRUE(fixture.TemporaryFiles().isEmpty());
}

TEST_F(PackageWriterTest, AnEmptyImageFailsWithoutAMessage) {
    PackageFixture fixture;
    // Truncates the fixture's image to zero bytes.
    QFile image(fixture.ImagePath());
    ASSERT_TRUE(image.open(QIODevice::WriteOnly | QIODevice::Truncate));
    image.close();
    // An empty image makes Write fail without showing any prompt.
    EXPECT_FALSE(fixture.Write());
    EXPECT_TRUE(prompts.Shown().isEmpty());
    EXPECT_TRUE(fixture.Block() == fixture.BlockBefore());
    EXPECT_EQ(fixture.BuildFolderFiles(), QStringList{QStringLiteral("plant.bin")});
}

TEST_F(PackageWriterTest, AFullDiskLeavesNoPackage) {
    PackageFixture fixture;
    // An 8192-byte payload pushes the package beyond the 4096-byte limit set below.
    fixture.WriteFirmware(QStringLiteral("sys.bin"), PackageFixture::Firmware(1, QByteArray(8192, 'f')));
    prompts.AnswerMessageBox(IDOK);
    {
        // The limit holds only inside this scope, so reading the results afterwards is not
        // affected.
        const FileSizeLimit limit(4096);
        EXPECT_FALSE(fixture.Write());
    }
    ASSERT_EQ(prompts.Shown().size(), 1);
    // The message names the package path, where the write ran out of room.
    EXPECT_TRUE(prompts.Shown()[0].text.startsWith(QDir::toNativeSeparators(fixture.PackagePath()) + u':'));
    EXPECT_TRUE(fixture.Block() == fixture.BlockBefore());
    EXPECT_EQ(fixture.BuildFolderFiles(), QStringList{QStringLiteral("plant.bin")});
}

TEST_F(PackageWriterTest, TheProjectArchiveUnpacksToTheProjectFileWithTheArchivePassword) {
    const struct {
        QByteArray config; // empty: no config.ini
        QString password;
        QString uploadPassword;
    } cases[] = {
        {{}, QStringLiteral("qzrt7395"), QStringLiteral("592613")},
        {"[Upload]\r\nArchivePassword=Lk92x7\r\n", QStringLiteral("Lk92x7"), QStringLiteral("abcdefghijklmnopqrst")},
    };
    for (const auto& c : cases) {
        PackageFixture fixture;
        fixture.InstallRealArchiver();
        if (!c.config.isEmpty())
            fixture.WriteConfigIni(c.config);
        fixture.Project().GetSetting().AllowUpload = true;
        fixture.Project().GetSetting().UploadPassword = c.uploadPassword;
        const OutputLineRecorder output;
        ASSERT_TRUE(fixture.Write());

        const PackageReader package = fixture.ReadBack();
        const PackageSlot& archive = package.Header()[PackageHeader::ProjectArchive];
        EXPECT_GT(archive.Size, 0u);
        EXPECT_EQ(archive.Lead, 0u);
        EXPECT_EQ(archive.Version, 0u);
        EXPECT_EQ(Unpack(Data(package, PackageHeader::ProjectArchive), c.password), fixture.ProjectFileBytes());
        EXPECT_TRUE(Unpack(Data(package, PackageHeader::ProjectArchive), QStringLiteral("wrong")).isEmpty());

        const ProjectInfoRecord record = package.InfoRecord();
        EXPECT_TRUE(record.AllowUpload);
        // The record keeps only the first 16 characters of the upload password.
        EXPECT_EQ(record.UploadPassword(), c.uploadPassword.left(16));
        EXPECT_EQ(output.Lines().size(), 3);
        for (const QString& line : output.Lines())
            EXPECT_FALSE(line.contains(c.password)) << line.toStdString();
        EXPECT_TRUE(fixture.TemporaryFiles().isEmpty());
        // Packing the archive leaves the project's module table as it was.
        EXPECT_TRUE(ModuleSlotTable::Load(fixture.Block()) == ModuleSlotTable::Load(fixture.BlockBefore()));
    }
}

TEST_F(PackageWriterTest, AReadOnlyProgramFolderIsNeitherNeededNorChanged) {
    PackageFixture fixture;
    fixture.InstallRealArchiver();
    fixture.Project().GetSetting().AllowUpload = true;
    for (const QString& folder : {QStringLiteral("M/plcsys"), QStringLiteral("M"), QString()})
        QFile::setPermissions(fixture.ProgramPath(folder), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    const QStringList before = fixture.ProgramFolderState();
    // Without this a root-run writer could write despite those permissions and the check would
    // prove nothing.
    fixture.HonourPermissions();

    ASSERT_TRUE(fixture.Write());
    // Sizes and modification times below the program folder are unchanged after the write.
    EXPECT_EQ(fixture.ProgramFolderState(), before);
    // With no config.ini the archive opens with the same password as in the previous test.
    EXPECT_EQ(Unpack(Data(fixture.ReadBack(), PackageHeader::ProjectArchive), QStringLiteral("qzrt7395")),
              fixture.ProjectFileBytes());
}

TEST_F(PackageWriterTest, HexPackageBuildLeavesASzdPackageBesideItUntouched) {
    PackageFixture fixture;
    fixture.SetBuild(VariantTraits::Hex());
    const QString stale = fixture.WorkPath(QStringLiteral("plant/plant.szd"));
    QFile file(stale);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("an older package");
    file.close();

    ASSERT_TRUE(fixture.Write());
    // The hex-package build names its package plant.hex.
    EXPECT_EQ(fixture.PackagePath(), fixture.WorkPath(QStringLiteral("plant/plant.hex")));
    EXPECT_EQ(fixture.BuildFolderFiles(), (QStringList{QStringLiteral("plant.hex"), QStringLiteral("plant.szd")}));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The older .szd beside it keeps its bytes.
    EXPECT_EQ(file.readAll(), QByteArray("an older package"));
    fixture.ReadBack();
    EXPECT_TRUE(prompts.Shown().isEmpty());
}
