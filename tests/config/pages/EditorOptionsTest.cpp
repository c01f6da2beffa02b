/*
 * Drives CSoftwareConfigSheet over a CProgEditorOption and a config.ini in a temporary directory
 * that is set as the program folder. Each test writes or omits the file and runs the sheet with a
 * callback that clicks check boxes and colour-palette cells. It then compares the option fields
 * and the exact bytes of the file. The tests cover OK with a changed colour, colours that end
 * unchanged, a missing file, Cancel, and a file that cannot be written.
 */
#include "config/CSoftwareConfigSheet.h"
#include "config/model/CProgEditorOption.h"
#include "platform/widgets/CBCGPColorButton.h"
#include "platform/ProfileFile.h"
#include "tests/support/PelmiraDialogTest.h"
#include "tests/support/UnprivilegedScope.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QTabBar>
#include <QTemporaryDir>
#include <QToolButton>
#include <memory>

namespace {

constexpr int kMode = 1059;
constexpr int kProgramTitles = 1057;
constexpr int kNetworkTitles = 1243;
constexpr int kNetworkComments = 1244;
constexpr int kSymbolColor = 1347;
constexpr int kAddressColor = 1348;

// The CRLF line ends and the comment line are part of the expected bytes. Writing one colour must
// therefore leave the rest of the file exactly as it was.
const QByteArray kSettings = "[LANG]\r\n"
                             "LANG=Pelmira\r\n"
                             "; ladder colours\r\n"
                             "[ItemColor]\r\n"
                             "ProgTitleColor=0x8000\r\n"
                             "NetworkTitleColor=0x8000\r\n"
                             "NetworkCommentColor=0x8000\r\n"
                             "SymbleColor=0x8000\r\n"
                             "AddrColor=0x0\r\n";

class EditorOptionsTest : public PelmiraDialogTest {
protected:
    void SetUp() override {
        PelmiraDialogTest::SetUp();
        ASSERT_TRUE(m_dir.isValid());
        // Created after the base SetUp and kept until teardown, so the sheet's config.ini is the
        // one under m_dir.
        m_folder = std::make_unique<ProgramFolder::ScopedOverride>(m_dir.path());
    }

    QString IniPath() const { return m_dir.filePath(QStringLiteral("config.ini")); }
    void WriteIni(const QByteArray& text) const {
        QFile file(IniPath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
    QByteArray ReadIni() const {
        QFile file(IniPath());
        // A missing file reads as "<missing>", which never equals the expected content, so a
        // failed read is not mistaken for an empty file.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

    int RunSheet(const std::function<void(QDialog&)>& drive) {
        CSoftwareConfigSheet sheet(m_resources, m_option);
        m_prompts.DriveDialog([&drive](QDialog& dialog) { drive(dialog); });
        return sheet.DoModal();
    }
    // Picks a standard colour, or the automatic entry for kAutomatic, from a colour button's palette.
    static void PickColor(QDialog& sheet, int buttonId, COLORREF color) {
        auto* button = Control<CBCGPColorButton>(sheet, buttonId);
        QTest::mouseClick(button, Qt::LeftButton);
        ASSERT_NE(button->Popup(), nullptr);
        QString entry = QStringLiteral("automaticColor");
        // A palette cell's object name is "color" plus the colour's index in StandardColors. A
        // colour not in that list yields the list's size as the index, so no cell is found and the
        // assertion below fails.
        if (color != CBCGPColorButton::kAutomatic) {
            const auto colors = CBCGPColorButton::StandardColors();
            entry = QStringLiteral("color%1").arg(std::find(colors.begin(), colors.end(), color) - colors.begin());
        }
        auto* cell = button->Popup()->findChild<QToolButton*>(entry);
        ASSERT_NE(cell, nullptr) << entry.toStdString();
        QTest::mouseClick(cell, Qt::LeftButton);
    }

    QTemporaryDir m_dir;
    std::unique_ptr<ProgramFolder::ScopedOverride> m_folder;
    CProgEditorOption m_option;
};

TEST_F(EditorOptionsTest, ShowsTheOptionsAndOkStoresThemWithTheChangedColour) {
    WriteIni(kSettings);
    // Display mode 2 must come back unchanged after OK.
    m_option.displayMode = 2;
    ASSERT_EQ(RunSheet([](QDialog& sheet) {
                  EXPECT_EQ(sheet.windowTitle(), QStringLiteral("软件设置"));
                  EXPECT_FALSE(sheet.windowIcon().isNull());
                  auto* tabs = sheet.findChild<QTabBar*>(QStringLiteral("pageTabs"));
                  ASSERT_NE(tabs, nullptr);
                  EXPECT_EQ(tabs->tabText(0), QStringLiteral("软件编辑选项"));
                  EXPECT_EQ(sheet.findChild<QLabel*>(QStringLiteral("pageHeader"))->height(), 40);
                  auto* mode = Control<QComboBox>(sheet, kMode);
                  ASSERT_EQ(mode->count(), 3);
                  EXPECT_EQ(mode->itemText(0), QStringLiteral("显示符号"));
                  EXPECT_EQ(mode->currentText(), QStringLiteral("显示符号和地址"));
                  EXPECT_FALSE(Control<QCheckBox>(sheet, kProgramTitles)->isChecked());
                  EXPECT_TRUE(Control<QCheckBox>(sheet, kNetworkTitles)->isChecked());
                  EXPECT_FALSE(Control<QCheckBox>(sheet, kNetworkComments)->isChecked());
                  EXPECT_EQ(Control<CBCGPColorButton>(sheet, kSymbolColor)->GetColor(), CBCGPColorButton::kAutomatic);

                  // Network titles go from checked to unchecked and network comments from
                  // unchecked to checked. With program titles left off, displayFlags ends as 4.
                  ClickCheck(Control<QCheckBox>(sheet, kNetworkTitles));
                  ClickCheck(Control<QCheckBox>(sheet, kNetworkComments));
                  // RGB puts red in the low byte, so RGB(255, 0, 0) is 0xFF; it is written to the
                  // file as 0xff.
                  PickColor(sheet, kSymbolColor, RGB(255, 0, 0));
                  Click(sheet, IDOK);
              }),
              IDOK);
    EXPECT_EQ(m_option.displayMode, 2);
    EXPECT_EQ(m_option.displayFlags, 4);
    EXPECT_EQ(m_option.symbolColor, 0xFFu);
    // Untouched, the address colour stays 0, and only the SymbleColor line changes in the file.
    EXPECT_EQ(m_option.addrColor, 0u);
    QByteArray expected = kSettings;
    expected.replace("SymbleColor=0x8000", "SymbleColor=0xff");
    EXPECT_EQ(ReadIni(), expected);
}

TEST_F(EditorOptionsTest, UnchangedColoursAndTheAutomaticEntryWriteNothing) {
    WriteIni(kSettings);
    m_option.symbolColor = 0x123456;
    ASSERT_EQ(RunSheet([](QDialog& sheet) {
                  // The final choice is the automatic entry. It writes nothing and keeps the
                  // option's own 0x123456, so the file stays byte for byte the same.
                  PickColor(sheet, kSymbolColor, RGB(255, 0, 0));
                  PickColor(sheet, kSymbolColor, CBCGPColorButton::kAutomatic);
                  Click(sheet, IDOK);
              }),
              IDOK);
    EXPECT_EQ(m_option.symbolColor, 0x123456u);
    EXPECT_EQ(ReadIni(), kSettings);
}

TEST_F(EditorOptionsTest, AMissingSettingsFileGetsTheDefaultsFirst) {
    // No WriteIni here, so the sheet starts without a settings file. The [LANG] and ItemColor
    // defaults checked below must end up in the file along with the new address colour.
    ASSERT_EQ(RunSheet([](QDialog& sheet) {
                  PickColor(sheet, kAddressColor, RGB(0, 0, 255));
                  Click(sheet, IDOK);
              }),
              IDOK);
    const ProfileFile ini(IniPath());
    EXPECT_EQ(ini.GetString(QStringLiteral("LANG"), QStringLiteral("LANG")), QStringLiteral("Pelmira"));
    for (const char* key : {"ProgTitleColor", "NetworkTitleColor", "NetworkCommentColor", "SymbleColor"})
        EXPECT_EQ(ini.GetString(QStringLiteral("ItemColor"), QString::fromLatin1(key)), QStringLiteral("0x8000"))
            << key;
    // RGB(0, 0, 255) puts blue in the third byte, giving 0xff0000.
    EXPECT_EQ(ini.GetString(QStringLiteral("ItemColor"), QStringLiteral("AddrColor")), QStringLiteral("0xff0000"));
    EXPECT_TRUE(ReadIni().startsWith("[LANG]"));
    EXPECT_EQ(m_option.addrColor, 0xFF0000u);
}

TEST_F(EditorOptionsTest, CancelChangesNothing) {
    WriteIni(kSettings);
    ASSERT_EQ(RunSheet([](QDialog& sheet) {
                  ClickCheck(Control<QCheckBox>(sheet, kProgramTitles));
                  PickColor(sheet, kSymbolColor, RGB(255, 0, 0));
                  Click(sheet, IDCANCEL);
              }),
              IDCANCEL);
    // After Cancel, the flags stay at 2 and the symbol colour at 0x8000, although a check box and
    // a colour were changed in the sheet.
    EXPECT_EQ(m_option.displayFlags, 2);
    EXPECT_EQ(m_option.symbolColor, 0x8000u);
    EXPECT_EQ(ReadIni(), kSettings);
}

TEST_F(EditorOptionsTest, ASettingsFileThatCannotBeWrittenIsReported) {
    WriteIni(kSettings);
    // The directory keeps owner write, while the file itself is made read-only for everyone.
    const QFile::Permissions readAndEnter =
        QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther;
    QFile::setPermissions(m_dir.path(), readAndEnter | QFile::WriteOwner);
    QFile::setPermissions(IniPath(), QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
    // Queues the answer to the message box that the failed write must show.
    m_prompts.AnswerMessageBox(IDOK);
    {
        // The sheet runs only inside this scope. Owner write is given back below, before the file
        // is read and compared.
        UnprivilegedScope unprivileged;
        ASSERT_EQ(RunSheet([](QDialog& sheet) {
                      PickColor(sheet, kSymbolColor, RGB(255, 0, 0));
                      Click(sheet, IDOK);
                  }),
                  IDOK);
    }
    QFile::setPermissions(IniPath(), QFile::ReadOwner | QFile::WriteOwner);
    EXPECT_EQ(ReadIni(), kSettings);
    const ShownPrompt& message = m_prompts.Shown().back();
    EXPECT_EQ(message.kind, ShownPrompt::Kind::MessageBox);
    EXPECT_EQ(message.text,
              QStringLiteral("无法写入设置文件 %1，更改的颜色没有保存。").arg(QDir::toNativeSeparators(IniPath())));
    // The colour holds for this run of the program.
    EXPECT_EQ(m_option.symbolColor, 0xFFu);
}

} // namespace
