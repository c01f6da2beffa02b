/*
 * Checks how objects pass through the archive: class lookup by name, the exact bytes of class
 * tags, object tags and back references, the switch to 32-bit tags, and the causes raised by
 * malformed streams. Writes go through the shared Stored helper. Reads use a load-mode CArchive
 * over a CMemFile, whose ReadObject returns a CLoadedObject that either owns a newly built object
 * or points at one read earlier. Classes and objects share one numbering from 1, so every expected
 * byte run depends on the exact order of writes. Name, String and Int32 build those expected runs
 * by hand.
 */
#include "ArchiveTestClasses.h"

#include <gtest/gtest.h>

using namespace ArchiveTest;

namespace {

// Class names appear as raw bytes with no terminator; the length word before each name is in the
// expected hex.
QByteArray Name(const char* name) {
    return QByteArray(name);
}

// A string of up to 254 UTF-16 units as the archive writes it.
QByteArray String(const QString& text) {
    // The length is one byte after three fixed bytes, so this helper matches only short strings.
    return Hex("ff fe ff") + char(text.size()) + Utf16(text);
}

QByteArray Int32(qint32 value) {
    QByteArray bytes(4, '\0');
    // Written explicitly little-endian, so the expected bytes do not depend on the host's byte
    // order.
    qToLittleEndian(value, bytes.data());
    return bytes;
}

} // namespace

TEST(ArchiveObjectTest, RegistersClassesForCreationByName) {
    // Lookup is by exact name: the prefix "CSymbolNod" finds nothing.
    EXPECT_EQ(CRuntimeClass::FromName("CSymbolNode"), &CSymbolNode::runtimeClass);
    EXPECT_EQ(CRuntimeClass::FromName("CSymbolNod"), nullptr);
    EXPECT_EQ(CRuntimeClass::FromName("CObject"), &CObject::runtimeClass);

    // CreateObject builds the derived class, and IsKindOf walks up the bases. A CSystemSymbol is a
    // CSymbolNode and a CObject but not a CUserInst, while a plain CSymbolNode is not a
    // CSystemSymbol.
    std::unique_ptr<CObject> created = CRuntimeClass::FromName("CSystemSymbol")->CreateObject();
    ASSERT_TRUE(created);
    EXPECT_EQ(&created->GetRuntimeClass(), &CSystemSymbol::runtimeClass);
    EXPECT_TRUE(created->IsKindOf<CSymbolNode>());
    EXPECT_TRUE(created->IsKindOf(CObject::runtimeClass));
    EXPECT_FALSE(created->IsKindOf<CUserInst>());
    EXPECT_FALSE(CSymbolNode().IsKindOf<CSystemSymbol>());
    // CObject is registered by name but has no creator, so CreateObject returns null.
    EXPECT_EQ(CObject::runtimeClass.CreateObject(), nullptr);
}

TEST(ArchiveObjectTest, WritesALibraryFileWithClassTagsNumberedFromOne) {
    CObjectList<CUserInst> library;
    library.AddTail(std::make_unique<CUserInst>(QStringLiteral("A1"), 2001))
        ->params.AddTail(std::make_unique<CUserInstPara>(16));
    library.AddTail(std::make_unique<CUserInst>(QStringLiteral("B"), 2002))
        ->params.AddTail(std::make_unique<CUserInstPara>(32));

    // The list writes its element count as a word, then each element; each instruction's parameter
    // list does the same.
    const QByteArray bytes = Stored([&](CArchive& ar) {
        ar.Write("uInstLib", 8);
        ar << qint32(2);
        library.Serialize(ar);
    });

    // Numbers: 1 class CUserInst, 2 "A1", 3 class CUserInstPara, 4 its parameter, 5 "B".
    const QByteArray expected = Name("uInstLib") + Hex("02000000 0200") + Hex("ffff 0000 0900") + Name("CUserInst") +
                                String("A1") + Int32(2001) + Hex("0100 ffff 0000 0d00") + Name("CUserInstPara") +
                                Hex("1000") + Hex("0180") + String("B") + Int32(2002) + Hex("0100 0380 2000");
    // A class used for the first time is written as ffff, the schema word 0000, the name length
    // and the name. Later uses are the word 0x8000 | class number, so "0180" is class 1 for B and
    // "0380" is class 3 for B's parameter.
    EXPECT_EQ(bytes.toHex(' '), expected.toHex(' '));

    CMemFile file(bytes);
    CArchive ar(file, CArchive::load);
    EXPECT_EQ(ar.ReadBytes(8), "uInstLib");
    EXPECT_EQ(ar.ReadInt32(), 2);
    CObjectList<CUserInst> read;
    read.Serialize(ar);
    // Reading rebuilds the list with new objects, including each instruction's own parameter list.
    ASSERT_EQ(read.GetCount(), 2);
    EXPECT_EQ(read.GetAt(0)->name, "A1");
    EXPECT_EQ(read.GetAt(1)->id, 2002);
    ASSERT_EQ(read.GetAt(1)->params.GetCount(), 1);
    EXPECT_EQ(read.GetAt(1)->params.GetHead()->width, 32);
}

TEST(ArchiveObjectTest, AnEmptyLibraryIsFourteenBytes) {
    CObjectList<CUserInst> library;
    const QByteArray bytes = Stored([&](CArchive& ar) {
        ar.Write("uInstLib", 8);
        ar << qint32(2);
        library.Serialize(ar);
    });
    // 8 name bytes + a 4-byte version + a 2-byte zero count = 14 bytes.
    EXPECT_EQ(bytes, Name("uInstLib") + Hex("02000000 0000"));
}

TEST(ArchiveObjectTest, WritesNullAsTagZeroAndReadsItBack) {
    const QByteArray bytes = Stored([](CArchive& ar) { ar.WriteObject(nullptr); });
    // Null is the word 0000; reading it back yields no object, no ownership and no repeat.
    EXPECT_EQ(bytes, Hex("0000"));
    CMemFile file(bytes);
    CArchive ar(file, CArchive::load);
    CLoadedObject<CSymbolNode> loaded = ar.ReadObject<CSymbolNode>();
    EXPECT_EQ(loaded.object, nullptr);
    EXPECT_FALSE(loaded.owned);
    EXPECT_FALSE(loaded.IsRepeat());
}

TEST(ArchiveObjectTest, AnObjectWrittenTwiceReadsAsOneObjectAndARepeat) {
    CSymbolNode symbol(QStringLiteral("X0"), 1);
    const QByteArray bytes = Stored([&](CArchive& ar) {
        ar.WriteObject(&symbol);
        ar.WriteObject(&symbol);
    });
    // The second write is only "0200", the number the symbol got after its class took 1, with none
    // of its data.
    EXPECT_EQ(bytes, Hex("ffff 0000 0b00") + Name("CSymbolNode") + String("X0") + Hex("0100") + Hex("0200"));

    CMemFile file(bytes);
    CArchive ar(file, CArchive::load);
    CLoadedObject<CSymbolNode> first = ar.ReadObject<CSymbolNode>();
    CLoadedObject<CSymbolNode> second = ar.ReadObject<CSymbolNode>();
    ASSERT_TRUE(first.owned);
    EXPECT_FALSE(first.IsRepeat());
    EXPECT_TRUE(second.IsRepeat());
    // The repeat resolves to the same pointer the first read produced.
    EXPECT_EQ(second.object, first.object);
}

TEST(ArchiveObjectTest, SwitchesToBigTagsFromNumber7FFFOn) {
    // Numbers: 1 class CUserInstPara, 2..0x7FFF its objects, 0x8000 class CSymbolNode, 0x8001 and 0x8002 symbols.
    std::vector<std::unique_ptr<CUserInstPara>> params;
    for (int i = 0; i < 0x7ffe; ++i)
        params.push_back(std::make_unique<CUserInstPara>(qint16(i)));
    CSymbolNode first(QStringLiteral("a"), 1);
    CSymbolNode second(QStringLiteral("b"), 2);
    const QByteArray bytes = Stored([&](CArchive& ar) {
        for (const auto& param : params)
            ar.WriteObject(param.get());
        // Writing the last parameter again refers to number 0x7FFF, which no longer fits a small
        // tag. It is written as ff7f followed by the 32-bit number, as the tail below shows.
        ar.WriteObject(params.back().get());
        ar.WriteObject(&first);
        ar.WriteObject(&second);
        ar.WriteObject(&first);
    });

    // In the small form, the second parameter's tag is "0180" (class 1), following the first
    // parameter's width 0000.
    EXPECT_TRUE(bytes.startsWith(Hex("ffff 0000 0d00") + Name("CUserInstPara") + Hex("0000 0180 0100")));
    // CSymbolNode becomes class 0x8000 and is still introduced with ffff. Symbol b's class
    // reference is ff7f then 0x80008000, where the top bit marks a class. The repeat of a is ff7f
    // then 0x8001.
    const QByteArray tail = Hex("ff7f ff7f0000") + Hex("ffff 0000 0b00") + Name("CSymbolNode") + String("a") +
                            Hex("0100") + Hex("ff7f 00800080") + String("b") + Hex("0200") + Hex("ff7f 01800000");
    EXPECT_EQ(bytes.right(tail.size()).toHex(' '), tail.toHex(' '));

    CMemFile file(bytes);
    CArchive ar(file, CArchive::load);
    std::vector<std::unique_ptr<CUserInstPara>> read;
    for (int i = 0; i < 0x7ffe; ++i)
        read.push_back(std::move(ar.ReadObject<CUserInstPara>().owned));
    // The extra read is a repeat and resolves to the last parameter owned above.
    EXPECT_EQ(ar.ReadObject<CUserInstPara>().object, read.back().get());
    CLoadedObject<CSymbolNode> a = ar.ReadObject<CSymbolNode>();
    CLoadedObject<CSymbolNode> b = ar.ReadObject<CSymbolNode>();
    ASSERT_TRUE(a.owned && b.owned);
    EXPECT_EQ(b.object->name, "b");
    EXPECT_EQ(ar.ReadObject<CSymbolNode>().object, a.object);
}

namespace {

// A class without run-time class information of its own: it passes for a plain CObject.
class CUndeclared : public CObject {};

struct BadStream {
    const char* name;
    QByteArray bytes;
    // Objects read as CObject before the one that must fail.
    int readsBefore;
    // expected is the class the failing ReadObject asks for, and cause is the error it must raise.
    const CRuntimeClass* expected;
    CArchiveException::Cause cause;
};

// Lets gtest print a failing case by its name rather than its bytes.
void PrintTo(const BadStream& c, std::ostream* out) {
    *out << c.name;
}

class ArchiveBadStreamTest : public testing::TestWithParam<BadStream> {};

// A complete CSymbolNode with an empty name and address 1; its class takes number 1 and the object
// number 2.
const QByteArray kSymbol = Hex("ffff 0000 0b00") + QByteArray("CSymbolNode") + Hex("ff fe ff 00 0100");

} // namespace

// The first readsBefore objects are read as CObject so that later tags can refer to their numbers;
// before keeps them alive while the failing read runs.
TEST_P(ArchiveBadStreamTest, RaisesTheArchiveErrorWithItsCause) {
    const BadStream& bad = GetParam();
    CMemFile file(bad.bytes);
    CArchive ar(file, CArchive::load);
    std::vector<std::unique_ptr<CObject>> before;
    for (int i = 0; i < bad.readsBefore; ++i)
        before.push_back(std::move(ar.ReadObject(CObject::runtimeClass).owned));
    try {
        ar.ReadObject(*bad.expected);
        FAIL() << "no archive error";
    } catch (const CArchiveException& error) {
        EXPECT_EQ(error.GetCause(), bad.cause) << error.what();
    }
}

// OtherSchema gives schema 1 for CSymbolNode, and NotCreatable names CObject, which cannot be
// created. ClassNumberOfAnObject asks for class 2, kSymbol's object, and ObjectNumberOfAClass
// refers to 1, its class. The Big cases use the ff7f form with numbers never assigned.
INSTANTIATE_TEST_SUITE_P(
    Streams, ArchiveBadStreamTest,
    testing::Values(BadStream{"UnknownClass", Hex("ffff 0000 0400") + "CFoo", 0, &CObject::runtimeClass,
                              CArchiveException::Cause::BadClass},
                    BadStream{"OtherSchema", Hex("ffff 0100 0b00") + "CSymbolNode", 0, &CObject::runtimeClass,
                              CArchiveException::Cause::BadSchema},
                    BadStream{"NotCreatable", Hex("ffff ffff 0700") + "CObject", 0, &CObject::runtimeClass,
                              CArchiveException::Cause::BadClass},
                    BadStream{"NotOfTheExpectedClass", Hex("ffff 0000 0d00") + "CUserInstPara" + Hex("1000"), 0,
                              &CSymbolNode::runtimeClass, CArchiveException::Cause::BadClass},
                    BadStream{"BaseWhereDerivedExpected", kSymbol, 0, &CSystemSymbol::runtimeClass,
                              CArchiveException::Cause::BadClass},
                    BadStream{"RepeatOfAnotherClass", kSymbol + Hex("0200"), 1, &CUserInst::runtimeClass,
                              CArchiveException::Cause::BadClass},
                    BadStream{"ClassNeverRead", Hex("0180"), 0, &CObject::runtimeClass,
                              CArchiveException::Cause::BadIndex},
                    BadStream{"ClassZero", Hex("0080"), 0, &CObject::runtimeClass, CArchiveException::Cause::BadIndex},
                    BadStream{"ClassNumberOfAnObject", kSymbol + Hex("0280"), 1, &CObject::runtimeClass,
                              CArchiveException::Cause::BadIndex},
                    BadStream{"ObjectNeverRead", kSymbol + Hex("0300"), 1, &CObject::runtimeClass,
                              CArchiveException::Cause::BadIndex},
                    BadStream{"ObjectNumberOfAClass", kSymbol + Hex("0100"), 1, &CObject::runtimeClass,
                              CArchiveException::Cause::BadIndex},
                    BadStream{"BigObjectNeverRead", Hex("ff7f 00000100"), 0, &CObject::runtimeClass,
                              CArchiveException::Cause::BadIndex},
                    BadStream{"BigClassNeverRead", Hex("ff7f ffffffff"), 0, &CObject::runtimeClass,
                              CArchiveException::Cause::BadIndex}),
    [](const testing::TestParamInfo<BadStream>& info) { return std::string(info.param.name); });

// CUndeclared reports only CObject's runtime class, and WriteObject refuses such an object with
// BadClass.
TEST(ArchiveObjectTest, RefusesToStoreAClassWithoutRunTimeClassInformation) {
    CUndeclared object;
    CMemFile file;
    CArchive ar(file, CArchive::store);
    try {
        ar.WriteObject(&object);
        FAIL() << "no archive error";
    } catch (const CArchiveException& error) {
        EXPECT_EQ(error.GetCause(), CArchiveException::Cause::BadClass);
    }
}

TEST(ArchiveObjectTest, AnObjectWhoseReadFailedCannotBeReferredToLater) {
    // The instruction's parameter list names the instruction itself (number 2), which is no parameter; the
    // stream then refers to number 2 again.
    const QByteArray bytes =
        Hex("ffff 0000 0900") + Name("CUserInst") + String("A") + Int32(1) + Hex("0100 0200") + Hex("0200");
    // The tag 0200 inside the parameter list resolves to the instruction being read, which is not
    // a CUserInstPara, so the read fails with BadClass.
    CMemFile file(bytes);
    CArchive ar(file, CArchive::load);
    try {
        ar.ReadObject<CUserInst>();
        FAIL() << "no archive error";
    } catch (const CArchiveException& error) {
        EXPECT_EQ(error.GetCause(), CArchiveException::Cause::BadClass) << error.what();
    }
    // After that failure, number 2 must no longer resolve: reading it again gives BadIndex rather
    // than a pointer to the destroyed instruction.
    try {
        ar.ReadObject(CObject::runtimeClass);
        FAIL() << "the destroyed object came back";
    } catch (const CArchiveException& error) {
        EXPECT_EQ(error.GetCause(), CArchiveException::Cause::BadIndex) << error.what();
    }
}
