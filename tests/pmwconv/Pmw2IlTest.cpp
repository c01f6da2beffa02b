/*
 * Tests the exported PMW2IL call, which reads a PMW file, writes its IL text and returns 1 on
 * success or 0 on failure. Each test writes hand-built PmwImage files into its own temporary
 * folder. ScriptedPrompts records every message box and supplies queued answers, so each call that
 * is expected to fail first queues IDOK. The cases cover byte-exact output, overwriting, empty
 * output, non-ASCII paths, the error texts, and that a failed call keeps an earlier IL file.
 */
#include "pmwconv/PMW2IL.h"
#include "tests/pmwconv/PmwImage.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/ScriptedPrompts.h"

#include <QFile>
#include <QFileDevice>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Calls the export of libHarnox.so as the main program does, with 8-bit paths.
int CallPmw2Il(const QString& pmwPath, const QString& ilPath) {
    // The encoded byte arrays are temporaries that live until the end of the full expression, so
    // both pointers stay valid while PMW2IL runs.
    return PMW2IL(QFile::encodeName(pmwPath).constData(), QFile::encodeName(ilPath).constData());
}

QByteArray ReadAll(const QString& path) {
    QFile file(path);
    // EXPECT rather than ASSERT, because ASSERT cannot return from a function that returns a
    // value. On failure readAll gives an empty array.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

class Pmw2IlTest : public ::testing::Test {
protected:
    QString Pmw(const PmwImage& image, const QString& name = QStringLiteral("program.pmw")) const {
        return image.WriteTo(m_folder.path(), name);
    }
    // Every call in a test writes to this same path, which is how overwriting and keeping are
    // checked.
    QString Il() const { return m_folder.filePath(QStringLiteral("tmp.il")); }

    QTemporaryDir m_folder;
    ScriptedPrompts m_prompts;
};

TEST_F(Pmw2IlTest, ValidFileWritesTheIlTextByteForByte) {
    const QString pmw = Pmw(PmwImage().Program("00 24 00 C5 0F 00"));
    EXPECT_EQ(CallPmw2Il(pmw, Il()), 1);
    // Lines are joined with CRLF and the last line has no line end.
    EXPECT_EQ(ReadAll(Il()), QByteArray("LD X000\r\nOUT Y000\r\nEND"));
    EXPECT_TRUE(m_prompts.Shown().isEmpty());
}

TEST_F(Pmw2IlTest, RepeatedCallsOverwriteTheIlFile) {
    EXPECT_EQ(CallPmw2Il(Pmw(PmwImage().Program("00 24 00 C5 01 C5 02 C5 0F 00")), Il()), 1);
    // The second program is shorter, so the file must be truncated: only its text may remain.
    EXPECT_EQ(CallPmw2Il(Pmw(PmwImage().Program("01 24 0F 00"), QStringLiteral("second.pmw")), Il()), 1);
    EXPECT_EQ(ReadAll(Il()), QByteArray("LD X001\r\nEND"));
}

TEST_F(Pmw2IlTest, NopOnlyProgramGivesAnEmptyFile) {
    // A default image holds only NOP words and no END, which gives an empty IL file that still
    // exists.
    EXPECT_EQ(CallPmw2Il(Pmw(PmwImage()), Il()), 1);
    EXPECT_TRUE(QFile::exists(Il()));
    EXPECT_EQ(ReadAll(Il()), QByteArray());
}

TEST_F(Pmw2IlTest, PathsAreFileNamesNotAnsiText) {
    // Non-ASCII file names must survive the 8-bit encoding in CallPmw2Il.
    const QString pmw = Pmw(PmwImage().Program("0F 00"), QStringLiteral("程序 一.pmw"));
    const QString il = m_folder.filePath(QStringLiteral("输出.il"));
    EXPECT_EQ(CallPmw2Il(pmw, il), 1);
    EXPECT_EQ(ReadAll(il), QByteArray("END"));
}

struct FailureCase {
    const char* name;
    int typeCode;
    const char* program;
    QString message;
};

TEST_F(Pmw2IlTest, ConversionErrorShowsItsTextAndWritesNothing) {
    // Covers an unknown type code, an unknown third instruction whose message names the last good
    // one, and a bad operand whose message dumps ten bytes, the program followed by the image's FF
    // filler.
    const FailureCase cases[] = {
        {"unknown type", 3, "0F 00", QStringLiteral("数据格式错误(PLC类型)")},
        {"unknown instruction", 0, "00 24 00 C5 00 80",
         QStringLiteral("数据格式错误(指令无法识别或指令暂不支持) \r\n 第3条指令,最后一条正确指令为OUT Y000")},
        {"operand", 0, "03 27 0F 00",
         QStringLiteral("数据格式错误(元器件类型或地址错误!) 03 27 0F 00 FF FF FF FF FF FF")},
    };
    for (const FailureCase& c : cases) {
        // Each failure shows exactly one box, so one answer is queued per case.
        m_prompts.AnswerMessageBox(IDOK);
        const QString il = m_folder.filePath(QString::fromLatin1(c.name) + QStringLiteral(".il"));
        EXPECT_EQ(CallPmw2Il(Pmw(PmwImage(c.typeCode).Program(c.program)), il), 0) << c.name;
        EXPECT_FALSE(QFile::exists(il)) << c.name;
        ASSERT_FALSE(m_prompts.Shown().isEmpty()) << c.name;
        const ShownPrompt& shown = m_prompts.Shown().back();
        EXPECT_EQ(shown.kind, ShownPrompt::Kind::MessageBox);
        EXPECT_EQ(shown.text, c.message) << c.name;
        // The box has only an OK button and no icon.
        EXPECT_EQ(shown.Buttons(), unsigned(MB_OK));
        EXPECT_EQ(shown.Icon(), 0u);
    }
}

TEST_F(Pmw2IlTest, FailedConversionLeavesAnEarlierIlFile) {
    EXPECT_EQ(CallPmw2Il(Pmw(PmwImage().Program("0F 00")), Il()), 1);
    m_prompts.AnswerMessageBox(IDOK);
    // Type code 8 fails, and the IL file from the first call must be unchanged.
    EXPECT_EQ(CallPmw2Il(Pmw(PmwImage(8)), Il()), 0);
    EXPECT_EQ(ReadAll(Il()), QByteArray("END"));
}

TEST_F(Pmw2IlTest, AnIlFileThatDoesNotFitOnTheDiskGivesZeroAndKeepsTheEarlierFile) {
    EXPECT_EQ(CallPmw2Il(Pmw(PmwImage().Program("0F 00")), Il()), 1);
    const QString pmw = Pmw(PmwImage().Program("00 24 00 C5 01 C5 02 C5 0F 00"), QStringLiteral("longer.pmw"));
    m_prompts.AnswerMessageBox(IDOK);
    int result = -1;
    {
        // The limit is scoped so that it ends before the result is checked and the file is read
        // back.
        const FileSizeLimit full(8);
        result = CallPmw2Il(pmw, Il());
    }
    EXPECT_EQ(result, 0);
    EXPECT_EQ(ReadAll(Il()), QByteArray("END"));
    ASSERT_EQ(m_prompts.Shown().size(), 1);
    // The message names the IL file that could not be written.
    EXPECT_TRUE(m_prompts.Shown().front().text.contains(QStringLiteral("tmp.il")));
}

TEST_F(Pmw2IlTest, UnreadableInputGivesZero) {
    m_prompts.AnswerMessageBox(IDOK);
    EXPECT_EQ(CallPmw2Il(m_folder.filePath(QStringLiteral("missing.pmw")), Il()), 0);
    EXPECT_FALSE(QFile::exists(Il()));
    ASSERT_EQ(m_prompts.Shown().size(), 1);
    EXPECT_TRUE(m_prompts.Shown().front().text.contains(QStringLiteral("missing.pmw")));
    m_prompts.AnswerMessageBox(IDOK);
    // A folder path as input cannot be read as a file either.
    EXPECT_EQ(CallPmw2Il(m_folder.path(), Il()), 0);
    EXPECT_FALSE(QFile::exists(Il()));
}

TEST_F(Pmw2IlTest, UnwritableOutputGivesZero) {
    const QString pmw = Pmw(PmwImage().Program("0F 00"));
    m_prompts.AnswerMessageBox(IDOK);
    EXPECT_EQ(CallPmw2Il(pmw, m_folder.filePath(QStringLiteral("no/such/folder/tmp.il"))), 0);
    m_prompts.AnswerMessageBox(IDOK);
    // A folder path as output cannot be opened as a file.
    EXPECT_EQ(CallPmw2Il(pmw, m_folder.path()), 0);
    EXPECT_EQ(m_prompts.Shown().size(), 2);
}

TEST_F(Pmw2IlTest, NullPathsGiveZeroWithoutAMessage) {
    // Null paths return 0 before any message box is shown.
    EXPECT_EQ(PMW2IL(nullptr, "x.il"), 0);
    EXPECT_EQ(PMW2IL("x.pmw", nullptr), 0);
    EXPECT_TRUE(m_prompts.Shown().isEmpty());
}

} // namespace
