/*
 * Checks that the editor settings shipped with the program parse into the expected word
 * delimiters, completion characters, keyword groups, comment blocks and link prefixes, and that
 * text which is not a settings document gives no settings.
 */
#include "codegen/ui/CodeEditorSettings.h"
#include "tests/support/PelmiraDialogTest.h"
#include "tests/support/TestPaths.h"

namespace {

class CodeEditorSettingsTest : public PelmiraDialogTest {};

} // namespace

TEST_F(CodeEditorSettingsTest, ReadsTheLibrarysSettings) {
    // Points the program folder at the built program for this test, so the settings text comes
    // from its files.
    const ProgramFolder::ScopedOverride builtProgram(TestPaths::BuiltProgram());
    const auto settings = CodeEditorSettings::Read(m_resources.EditorSettings());
    ASSERT_TRUE(settings);
    // "LTGT" and "AMP" stand for the angle brackets and the ampersand; letters are no delimiters.
    EXPECT_TRUE(settings->wordDelimiters.contains(QStringLiteral("<>&")));
    EXPECT_TRUE(settings->wordDelimiters.contains(QLatin1Char('\t')));
    EXPECT_FALSE(settings->wordDelimiters.contains(QLatin1Char('L')));
    EXPECT_EQ(settings->intelliSenseChars, QStringLiteral(".>:"));
    // Two keyword groups, each with its own word count and colour as the shipped file defines
    // them.
    ASSERT_EQ(settings->keywords.size(), 2u);
    EXPECT_EQ(settings->keywords[0].words.size(), 104);
    EXPECT_EQ(settings->keywords[0].colour, QColor(0x00, 0x00, 0xff));
    EXPECT_EQ(settings->keywords[1].words.size(), 20);
    EXPECT_EQ(settings->keywords[1].colour, QColor(0x88, 0x00, 0x00));
    ASSERT_NE(settings->FindBlock(QStringLiteral("//")), nullptr);
    EXPECT_EQ(settings->FindBlock(QStringLiteral("//"))->end, QStringLiteral("\n"));
    EXPECT_TRUE(settings->hyperlinks);
    EXPECT_EQ(settings->hyperlinkPrefixes.size(), 10);
}

TEST(CodeEditorSettingsReadTest, RefusesTextThatIsNoSettingsDocument) {
    // Empty text, an unclosed document, another root element and non-XML text must each give an
    // empty result; the text is printed on failure.
    for (const char* text : {"", "<SETTINGS><OPTIONS>", "<OTHER/>", "not xml"})
        EXPECT_FALSE(CodeEditorSettings::Read(QString::fromLatin1(text))) << text;
}
