/*
 * Tests UserInstLibrary's binary format by building the expected bytes by hand. Each test compares
 * them with Write's output or reads them back with Read. The helpers mirror the layout: a
 * "uInstLib" tag, a 32-bit version and a 16-bit count, then each instruction as an object stream.
 * A class is introduced once by name and referred to later by number. Read signals any bad, short
 * or out-of-range input by throwing CArchiveException.
 */
#include "codegen/UserInstLibrary.h"
#include "tests/support/ArchiveBytes.h"
#include "tests/codegen/UserInstFixtures.h"

#include <gtest/gtest.h>
#include <vector>

using namespace UserInstFixtures;
using ArchiveBytes::Int32;
using ArchiveBytes::Unicode;

namespace {

// Eight tag bytes plus a four-byte version; with the two-byte count, an empty library is fourteen
// bytes.
const QByteArray kHead = QByteArray("uInstLib") + Int32(2);

// A little-endian 16-bit word: 0x8001 becomes the bytes 0x01 then 0x80.
QByteArray Word(quint16 value) {
    return QByteArray(1, char(value & 0xff)) + char(value >> 8);
}

// A new-class record: the 0xffff marker, a zero word, the name's length as a word, then the name's
// bytes with no terminator.
QByteArray NewClass(const char* name) {
    return Word(0xffff) + Word(0) + Word(quint16(qstrlen(name))) + QByteArray(name);
}

// One instruction's stream: unprotected, without source, with one word input parameter.
QByteArray InstBody(const char* name, qint32 id, const QByteArray& functionName, const QByteArray& paraTag) {
    // The parameter's class tag is passed in. The first instruction in a stream introduces
    // CUserInstPara by name, and later ones refer back to it with a reference word.
    return Unicode(name) + Unicode("") + QByteArray(1, '\0') + Int32(id) + Unicode(functionName) + Int32(0) + Int32(1) +
           Int32(0) + Word(1) + paraTag + Int32(1) + Int32(16) + QByteArray(1, '\1') + Int32(1) + Unicode("");
}

// Writes into an in-memory file and returns the bytes written.
QByteArray WriteLibrary(std::vector<CUserInst*> insts) {
    CMemFile file;
    UserInstLibrary::Write(file, insts);
    return file.data();
}

CObjectList<CUserInst> ReadLibrary(const QByteArray& bytes) {
    CMemFile file(bytes);
    return UserInstLibrary::Read(file);
}

std::unique_ptr<CUserInst> WordInst(const char* name, qint32 id) {
    auto inst = MakeInst(QString::fromLatin1(name), id);
    AddPara(*inst, 1, 16, CUserInstPara::Input);
    return inst;
}

} // namespace

TEST(UserInstLibraryTest, AnEmptyLibraryIsFourteenBytes) {
    EXPECT_EQ(WriteLibrary({}), kHead + Word(0));
    EXPECT_EQ(ReadLibrary(kHead + Word(0)).GetCount(), 0);
}

TEST(UserInstLibraryTest, ASecondElementRefersBackToTheClassTag) {
    auto first = WordInst("Ramp", 2001);
    auto second = WordInst("Hold", 2005);
    const QByteArray fn = kFunctionName.toLatin1();
    // Numbering: CUserInst 1, Ramp 2, CUserInstPara 3, its parameter 4, Hold 5.
    const QByteArray expected = kHead + Word(2) + NewClass("CUserInst") +
                                InstBody("Ramp", 2001, fn, NewClass("CUserInstPara")) + Word(0x8001) +
                                InstBody("Hold", 2005, fn, Word(0x8003));
    // The reference words 0x8001 and 0x8003 point back to class numbers 1 (CUserInst) and 3
    // (CUserInstPara) from the numbering above. Each class name therefore appears only once in the
    // bytes.
    EXPECT_EQ(WriteLibrary({first.get(), second.get()}), expected);

    const CObjectList<CUserInst> read = ReadLibrary(expected);
    ASSERT_EQ(read.GetCount(), 2);
    EXPECT_EQ(read.GetAt(0)->GetName(), QStringLiteral("Ramp"));
    EXPECT_EQ(read.GetAt(1)->GetName(), QStringLiteral("Hold"));
    EXPECT_EQ(read.GetAt(1)->GetId(), 2005);
    EXPECT_EQ(read.GetAt(1)->GetFunctionName(), kFunctionName);
    ASSERT_EQ(read.GetAt(1)->GetParams().GetCount(), 1);
    EXPECT_EQ(read.GetAt(1)->GetParams().GetHead()->Width, 16);
}

// The tag comparison is case-sensitive, so "uInstLIB" fails, and a stream shorter than the tag
// fails as well.
TEST(UserInstLibraryTest, AFileWithoutTheLibraryBytesIsRefused) {
    EXPECT_THROW(ReadLibrary(QByteArray("uInstLIB") + Int32(2) + Word(0)), CArchiveException);
    EXPECT_THROW(ReadLibrary(QByteArray("uInst")), CArchiveException);
}

// Each case carries a name or function name that Read rejects with cause BadValue. They are a name
// with path characters, "int", a name starting with INST_, a function name with trailing code, a
// cut-off function name and a name not in the USER_FUN_ form.
TEST(UserInstLibraryTest, BadNamesAndFunctionNamesAreRefused) {
    const QByteArray fn = kFunctionName.toLatin1();
    const std::vector<std::pair<const char*, QByteArray>> cases{
        {"../evil", fn},           {"int", fn},
        {"INST_SET", fn},          {"Ramp", "USER_FUN_0123ABCD_4567_89ab_CDEF_0123456789AB(){};void x"},
        {"Ramp", "USER_FUN_0123"}, {"Ramp", "system"},
    };
    for (const auto& [name, functionName] : cases) {
        const QByteArray bytes =
            kHead + Word(1) + NewClass("CUserInst") + InstBody(name, 2001, functionName, NewClass("CUserInstPara"));
        // Uses try and catch rather than EXPECT_THROW so the exception's cause can be checked too.
        try {
            ReadLibrary(bytes);
            ADD_FAILURE() << name << " / " << functionName.constData() << " was accepted";
        } catch (const CArchiveException& e) {
            EXPECT_EQ(e.GetCause(), CArchiveException::Cause::BadValue) << name;
        }
    }
}

// Write accepts both counts. Reading back 32 (kMaxParams) gives all parameters, while 33 makes
// Read throw.
TEST(UserInstLibraryTest, MoreThanThirtyTwoParametersAreRefused) {
    for (int count : {32, 33}) {
        auto inst = MakeInst(QStringLiteral("Wide"), 2001);
        for (int i = 0; i < count; ++i)
            AddPara(*inst, 1, 16, CUserInstPara::Input);
        const QByteArray bytes = WriteLibrary({inst.get()});
        if (count == CUserInst::kMaxParams)
            EXPECT_EQ(ReadLibrary(bytes).GetHead()->GetParams().GetCount(), count);
        else
            EXPECT_THROW(ReadLibrary(bytes), CArchiveException);
    }
}

// Every proper prefix of a valid one-instruction library must throw, from zero bytes up to one
// byte short. The full bytes must read back as one instruction. The source bytes make the stream
// include a source section.
TEST(UserInstLibraryTest, EveryTruncationOfALibraryIsRefused) {
    auto inst = WordInst("Ramp", 2001);
    inst->Source().SetBytes("void MacroEntry(){}");
    const QByteArray bytes = WriteLibrary({inst.get()});
    for (qsizetype size = 0; size < bytes.size(); ++size)
        EXPECT_THROW(ReadLibrary(bytes.left(size)), CArchiveException) << size;
    EXPECT_EQ(ReadLibrary(bytes).GetCount(), 1);
}
