/*
 * Tests the unit stream of CLogicProg across format versions. Hand-built bytes are read and
 * checked field by field, and a unit set up the same way must write the same bytes. Network title
 * and comment edit styles are fixed whatever was stored, and every truncated stream throws.
 * SubroutineBytes builds the expected stream field by field with ArchiveBytes in the order the
 * unit reads it.
 */
#include "DiagramFixtures.h"
#include "UnitFixture.h"
#include "platform/MemFile.h"

using namespace Qt::StringLiterals;

namespace {

// The verifier block this stream holds for password abc123, used here only as bytes.
constexpr const char* kVerifierAbc123 = "9cb03b674e7ff0aa4db9136d105606ad";

class LogicProgStream : public UnitFixture {};

// The unit stream of a subroutine "P3" named 子程序 with interrupt value 25 and no networks.
QByteArray SubroutineBytes(int version, qint32 flag) {
    // Fields in order: name, label and type. From version 5 the interrupt value follows, and from
    // version 7 the protection flag, with the verifier only when the flag is 1. The title box and
    // a network count of 0 end the stream.
    ArchiveBytes bytes;
    bytes.Text(u"子程序"_s).Text(u"P3"_s).U16(1);
    if (version >= 5)
        bytes.I32(25);
    if (version >= 7) {
        bytes.I32(flag);
        if (flag == 1)
            bytes.Hex(kVerifierAbc123);
    }
    return bytes.TextBox(4, u"程序标题"_s, 0x40001104).U16(0).Bytes();
}

void ReadUnit(CLogicProg& unit, const QByteArray& bytes, int version) {
    CMemFile file(bytes);
    CArchive ar(file, CArchive::load);
    unit.Serialize(ar, version);
}

// Below version 5 the interrupt value reads as 0, and below version 7 no flag is stored. So
// version 4 or 6 with flag 1 writes the same bytes as flag 0 and reads back unprotected; only
// version 10 keeps flag 1.
TEST_F(LogicProgStream, VersionGatesOfInterruptValueAndLock) {
    const struct {
        int version;
        qint32 flag;
        qint32 intData;
        qint32 readFlag;
    } cases[] = {
        {4, 0, 0, 0}, {4, 1, 0, 0}, {6, 0, 25, 0}, {6, 1, 25, 0}, {10, 0, 25, 0}, {10, 1, 25, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "version " << c.version << " flag " << c.flag);
        const QByteArray bytes = SubroutineBytes(c.version, c.flag);

        CLogicProg read;
        ReadUnit(read, bytes, c.version);
        EXPECT_EQ(read.GetName(), u"子程序"_s);
        EXPECT_EQ(read.GetAddressLabel(), u"P3"_s);
        EXPECT_EQ(read.GetType(), CLogicProg::Subroutine);
        EXPECT_EQ(read.GetIntData(), c.intData);
        EXPECT_EQ(read.GetProtected(), c.readFlag);
        EXPECT_EQ(read.GetTitle().GetText(), u"程序标题"_s);
        EXPECT_EQ(read.GetTitle().GetParent(), &read);
        // An unprotected unit opens to any password, so the wrong one passes only when the read
        // flag is 0, while abc123 passes in every case.
        EXPECT_EQ(read.CheckPassword(u"wrong"_s), c.readFlag == 0);
        EXPECT_TRUE(read.CheckPassword(u"abc123"_s));

        // The same fields written at the same version must give the same bytes, so writing leaves
        // out exactly what reading skips.
        CLogicProg written;
        written.SetName(u"子程序"_s);
        written.SetAddressLabel(u"P3"_s);
        written.SetType(CLogicProg::Subroutine);
        written.SetIntData(25);
        written.SetProtected(c.flag);
        ASSERT_TRUE(written.SetPassword(u"abc123"_s));
        written.GetTitle().SetText(u"程序标题"_s);
        EXPECT_EQ(UnitBytes(written, c.version).toHex(), bytes.toHex());
    }
}

// The title and comment boxes are stored with odd edit styles, yet after reading they have fixed
// styles, and writing emits those fixed styles in place of the stored ones.
TEST_F(LogicProgStream, StoredEditStylesOfTitleAndCommentNeverTakeEffect) {
    const QByteArray bytes = ArchiveBytes()
                                 .Text(u"主程序"_s)
                                 .Text(u"MAIN"_s)
                                 .U16(0)
                                 .I32(0)
                                 .I32(0)
                                 .TextBox(4, u"T"_s, 0x40001104)
                                 .U16(1)
                                 .Hex("ffff00000800434e6574776f726b") // class tag "CNetwork"
                                 .TextBox(2, u"标题"_s, 0x12345678)
                                 .TextBox(3, u"注释"_s, 0x9abcdef0)
                                 .Raw(DiagramFixtures::All().front().bytes)
                                 .Bytes();
    CLogicProg unit;
    ReadUnit(unit, bytes, 10);
    ASSERT_EQ(unit.GetNetworkCount(), 1);
    CNetwork* network = unit.GetNetworkAt(0);
    EXPECT_EQ(network->GetParent(), &unit);
    EXPECT_EQ(network->GetTitle().GetText(), u"标题"_s);
    EXPECT_EQ(network->GetComment().GetText(), u"注释"_s);
    EXPECT_EQ(network->GetTitle().GetEditStyle(), 0x40000100u);
    EXPECT_EQ(network->GetComment().GetEditStyle(), 0x40001154u);
    EXPECT_TRUE(network->GetControl().IsExpanded());
    EXPECT_EQ(network->GetNumber(), 1);

    // The expected stream is the input with each stored style word replaced by the fixed one, both
    // little-endian, e.g. 0x12345678 appears as 78563412.
    QByteArray expected = bytes;
    expected.replace(QByteArray::fromHex("78563412"), QByteArray::fromHex("00010040"));
    expected.replace(QByteArray::fromHex("f0debc9a"), QByteArray::fromHex("54110040"));
    EXPECT_EQ(UnitBytes(unit).toHex(), expected.toHex());
}

// Every proper prefix, from empty to one byte short, must throw instead of giving a partial unit;
// the whole stream still reads back both networks.
TEST_F(LogicProgStream, EveryTruncationRaisesTheArchiveError) {
    auto unit = MakeUnit({"a", "b"});
    unit->SetProtected(1);
    ASSERT_TRUE(unit->SetPassword(u"abc123"_s));
    const QByteArray bytes = UnitBytes(*unit);
    for (qsizetype size = 0; size < bytes.size(); ++size) {
        CLogicProg read;
        EXPECT_ANY_THROW(ReadUnit(read, bytes.left(size), 10)) << size;
    }
    CLogicProg whole;
    ReadUnit(whole, bytes, 10);
    EXPECT_EQ(Titles(whole), QStringList({u"a"_s, u"b"_s}));
}

} // namespace
