/*
 * Checks that CArchive fails in a controlled way on damaged input. SampleArchive stores one
 * archive holding raw bytes, numbers, a one-byte-form string, an object list, a counted run of
 * objects with a repeat and a null, a count and a 70000-character string. ReadSample reads the
 * same fields in the same order into a Sample, and WriteSample writes a Sample back in that
 * layout. The tests feed ReadSample the whole archive, its truncations, copies with one byte set
 * to 0xff, and streams whose declared lengths far exceed their data.
 */
#include "ArchiveTestClasses.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

using namespace ArchiveTest;

namespace {

// One archive with every kind of field, and the reader that takes it apart again.
QByteArray SampleArchive() {
    CObjectList<CUserInst> library;
    CUserInst* first = library.AddTail(std::make_unique<CUserInst>(QStringLiteral("计数"), 2001));
    first->params.AddTail(std::make_unique<CUserInstPara>(16));
    first->params.AddTail(std::make_unique<CUserInstPara>(32));
    library.AddTail(std::make_unique<CUserInst>(QString(300, u'n'), 2002));
    CSymbolNode symbol(QStringLiteral("X0"), 1);
    CSystemSymbol system(QStringLiteral("SM0"), 2, 3);
    return Stored([&](CArchive& ar) {
        ar.Write("uInstLib", 8);
        ar << qint32(2) << 1.25 << quint8(7);
        // These bytes are a string in the one-byte form (length 4, then code page 936 text), which
        // ReadString reads back as `name`.
        ar.WriteBytes(Hex("04 b3 cc d0 f2"));
        library.Serialize(ar);
        // A count followed by that many objects is what symbols.Serialize consumes in ReadSample;
        // the third object repeats `symbol` and the last is null, so the stream also covers an
        // object written twice and a null pointer.
        ar.WriteCount(4);
        ar.WriteObject(&symbol);
        ar.WriteObject(&system);
        ar.WriteObject(&symbol);
        ar.WriteObject(nullptr);
        ar.WriteCount(70000);
        // The long string comes last, so everything before its 140000 data bytes counts as
        // structure in the tests below.
        ar << QString(70000, u'w');
    });
}

// What the reader takes from the sample, to be written again in the same layout.
struct Sample {
    QByteArray magic;
    qint32 version = 0;
    double factor = 0;
    quint8 flags = 0;
    QString name;
    CObjectList<CUserInst> library;
    CObjectList<CSymbolNode> symbols;
    quint32 count = 0;
    QString text;
};

Sample ReadSample(const QByteArray& bytes) {
    CMemFile file(bytes);
    CArchive ar(file, CArchive::load);
    Sample sample;
    // 8 bytes, matching the `uInstLib` tag stored with Write.
    sample.magic = ar.ReadBytes(8);
    sample.version = ar.ReadInt32();
    sample.factor = ar.ReadDouble();
    sample.flags = ar.ReadUInt8();
    sample.name = ar.ReadString();
    sample.library.Serialize(ar);
    sample.symbols.Serialize(ar);
    sample.count = ar.ReadCount(0);
    sample.text = ar.ReadString();
    return sample;
}

// Takes the sample by non-const reference because the lists' Serialize is called through it for
// storing.
QByteArray WriteSample(Sample& sample) {
    return Stored([&](CArchive& ar) {
        ar.WriteBytes(sample.magic);
        ar << sample.version << sample.factor << sample.flags << sample.name;
        sample.library.Serialize(ar);
        sample.symbols.Serialize(ar);
        ar.WriteCount(sample.count);
        ar << sample.text;
    });
}

} // namespace

TEST(ArchiveTruncationTest, TheSampleReadsWhole) {
    const QByteArray bytes = SampleArchive();
    EXPECT_NO_THROW(ReadSample(bytes));
}

TEST(ArchiveTruncationTest, EveryProperPrefixRaisesEndOfFile) {
    const QByteArray bytes = SampleArchive();
    // Every cut within the structure; within the long string's plain data, which is read in one piece, a
    // spread of cuts and the last bytes.
    const qsizetype structure = bytes.size() - 70000 * 2;
    std::vector<qsizetype> sizes;
    for (qsizetype size = 0; size < structure; ++size)
        sizes.push_back(size);
    // Inside the string data only every 997th size is tried; over 140000 bytes that is about 141
    // cuts instead of all of them.
    for (qsizetype size = structure; size < bytes.size() - 2; size += 997)
        sizes.push_back(size);
    sizes.insert(sizes.end(), {bytes.size() - 2, bytes.size() - 1});
    for (const qsizetype size : sizes) {
        try {
            ReadSample(bytes.left(size));
            ADD_FAILURE() << "a prefix of " << size << " bytes read without error";
        } catch (const CArchiveException& error) {
            // Each truncation must surface as EndOfFile and not as another cause; the size is
            // printed to find the failing cut.
            EXPECT_EQ(error.GetCause(), CArchiveException::Cause::EndOfFile) << size << ": " << error.what();
        }
    }
}

TEST(ArchiveTruncationTest, AnyByteSetToFFEndsInSuccessOrTheArchiveError) {
    const QByteArray bytes = SampleArchive();
    // The long string at the end is plain data; the structure lies before it.
    const qsizetype structure = bytes.size() - 70000 * 2;
    for (qsizetype at = 0; at < structure; ++at) {
        QByteArray corrupt = bytes;
        // 0xff is the escape byte in the length prefixes shown in the string tests, so many
        // positions turn a length or count into a longer form or a huge value.
        corrupt[at] = char(0xff);
        std::optional<Sample> read;
        try {
            read = ReadSample(corrupt);
        } catch (const CArchiveException&) {
            continue;
        } catch (const std::exception& error) {
            ADD_FAILURE() << "byte " << at << ": not the archive error: " << error.what();
            continue;
        }
        // What was read writes the same bytes again after another round.
        const QByteArray written = WriteSample(*read);
        Sample again = ReadSample(written);
        EXPECT_EQ(WriteSample(again), written) << "byte " << at;
    }
}

namespace {

struct HugeLength {
    const char* name;
    QByteArray bytes;
    std::function<void(CArchive&)> read;
};

void PrintTo(const HugeLength& c, std::ostream* out) {
    *out << c.name;
}

class ArchiveHugeLengthTest : public testing::TestWithParam<HugeLength> {};

} // namespace

TEST_P(ArchiveHugeLengthTest, ThrowsBeforeAllocating) {
    // Sixteen bytes follow each header, so data is present but far shorter than the declared
    // length; the read must throw EndOfFile rather than try to reserve that length.
    CMemFile file(GetParam().bytes + QByteArray(16, 'a'));
    CArchive ar(file, CArchive::load);
    try {
        GetParam().read(ar);
        FAIL() << "no archive error";
    } catch (const CArchiveException& error) {
        EXPECT_EQ(error.GetCause(), CArchiveException::Cause::EndOfFile) << error.what();
    }
}

// UnicodeQWordLength declares ff ff ff ff ff ff ff 7f, the largest positive 64-bit value, the
// Overflowing case sets every bit, and ByteBlock's ff ff ff 7f gives ReadBytes 0x7fffffff bytes to
// read.
INSTANTIATE_TEST_SUITE_P(
    Streams, ArchiveHugeLengthTest,
    testing::Values(
        HugeLength{"ListCount", Hex("ffff fffffffe"), [](CArchive& ar) { CObjectList<CSymbolNode>().Serialize(ar); }},
        HugeLength{"UnicodeDWordLength", Hex("ff fe ff ff ff ff fe ff ff 7f"), [](CArchive& ar) { ar.ReadString(); }},
        HugeLength{"UnicodeQWordLength", Hex("ff fe ff ff ff ff ff ff ff ff ffffffffffffff7f"),
                   [](CArchive& ar) { ar.ReadString(); }},
        HugeLength{"UnicodeQWordLengthOverflowing", Hex("ff fe ff ff ff ff ff ff ff ff ffffffffffffffff"),
                   [](CArchive& ar) { ar.ReadString(); }},
        HugeLength{"AnsiDWordLength", Hex("ff ff ff fe ff ff ff"), [](CArchive& ar) { ar.ReadString(); }},
        HugeLength{"ClassNameLength", Hex("ffff 0000 ffff"), [](CArchive& ar) { ar.ReadObject<CSymbolNode>(); }},
        HugeLength{"ByteBlock", Hex("ffffff7f"), [](CArchive& ar) { ar.ReadBytes(ar.ReadInt32()); }}),
    [](const testing::TestParamInfo<HugeLength>& info) { return std::string(info.param.name); });
