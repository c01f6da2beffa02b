// The ladder colours of "config.ini": read when the frame loads, drawn in the ladder windows, and written back by
// the editor options so that the next start draws with them.
#include "config/model/CProgEditorOption.h"
#include "config/model/CSoftwareConfigCollection.h"
#include "ladder/CNetwork.h"
#include "ladder/widgets/CLogicProgView.h"
#include "platform/ProfileFile.h"
#include "platform/widgets/CBCGPColorButton.h"
#include "shell/SettingsCommands.h"
#include "tests/resources/QStringPrinter.h"
#include "tests/shell/ProjectTreeFixture.h"

#include <QMdiSubWindow>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// Suffix of the object name of the address colour button on the options sheet, looked up as
// "c1348".
constexpr int kAddressColorButton = 1348;

// Traced expectations: the "0x" prefix is optional in either case, parsing stops at the first
// non-hex character ("12zz" gives 0x12), text with no digits or with a minus sign gives 0, a
// leading blank is skipped, and "0x123456789" saturates to 0xFFFFFFFF.
TEST(ItemColorTextTest, ColourTextsAreHexadecimal) {
    const struct {
        const char* text;
        COLORREF colour;
    } cases[] = {
        {"0x8000", 0x8000}, {"8000", 0x8000}, {"0XfF", 0xFF}, {"0x00", 0},
        {"0x", 0},          {"zz", 0},        {"12zz", 0x12}, {"0xFFFFFFFF", 0xFFFFFFFF},
        {"-1", 0},          {" 0x10", 0x10},  {"", 0},        {"0x123456789", 0xFFFFFFFF},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CMainFrame::ParseItemColor(QString::fromLatin1(c.text)), c.colour) << c.text;
}

// A frame with the application's templates loaded over the "config.ini" that the test writes first (none: no
// file), with a new project whose first network holds "LD(X0) OUT(Y0)" in the active ladder window.
class ItemColorsTest : public ProjectTreeFixtureOf<CMainFrame> {
protected:
    // The file is written before the base SetUp, which loads the frame that reads it; an empty
    // `config` leaves no file, which MissingConfigTest relies on.
    void SetUp() override {
        if (!config.isEmpty())
            folder.WriteFile(QStringLiteral("config.ini"), config);
        ProjectTreeFixtureOf::SetUp();
    }

    // Closes the frame and starts a new one on the same program folder, as the next start of the program does.
    void Restart() {
        // The old frame is destroyed before the new one is made; the new one gets the fixture's
        // registry and templates, so it reads the same config.ini.
        frame.reset();
        frame = std::make_unique<CMainFrame>();
        frame->SetContext({nullptr, registry.get(), 33086, nullptr, 32, &templates, {}});
        ASSERT_TRUE(frame->LoadFrame(CMainFrame::kFrameResourceId, resources));
        frame->resize(1200, 800);
        frame->show();
    }

    void NewProjectWithARung() {
        NewProject();
        CNetwork& network = *Units().GetHead()->GetNetworkAt(0);
        RungBuilder::Fill(network.GetDiagram(), QStringLiteral("LD(X0) OUT(Y0)"));
        network.SetNeedsLayout(true);
    }

    // How many pixels of the active ladder window are drawn in about the colour.
    int PixelsOf(COLORREF colour) const {
        QMdiSubWindow* active = frame->MDIGetActive();
        auto* view = active ? qobject_cast<CLogicProgView*>(active->widget()) : nullptr;
        // -1 separates "no ladder window active" from a window with 0 matching pixels.
        if (view == nullptr)
            return -1;
        const QImage shown = view->viewport()->grab().toImage();
        const QColor wanted = ColorRef::ToQColor(colour);
        int count = 0;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x) {
                const QColor pixel = shown.pixelColor(x, y);
                // A pixel counts when each channel is within 39 of the wanted colour; for kBlue,
                // which is blue in COLORREF's 0x00BBGGRR order, a pixel (20, 10, 230) counts.
                if (std::abs(pixel.red() - wanted.red()) < 40 && std::abs(pixel.green() - wanted.green()) < 40 &&
                    std::abs(pixel.blue() - wanted.blue()) < 40)
                    ++count;
            }
        return count;
    }

    COLORREF AddressColor() const { return Document().GetSoftwareConfig().EditorOption().addrColor; }
    // Set by the constructors of the derived fixtures, which run before SetUp writes it.
    QByteArray config;
};

class MissingConfigTest : public ItemColorsTest {};

TEST_F(MissingConfigTest, TheFrameWritesItsDefaultsAndTakesThem) {
    // Without a file, the frame writes these defaults with CRLF line ends; AddrColor=0x00 reads as
    // black.
    EXPECT_EQ(
        folder.ReadFile(QStringLiteral("config.ini")),
        QByteArray("[LANG]\r\nLANG=Pelmira\r\n[ItemColor]\r\nProgTitleColor=0x8000\r\nNetworkTitleColor=0x8000\r\n"
                   "NetworkCommentColor=0x8000\r\nSymbleColor=0x8000\r\nAddrColor=0x00\r\n"));
    const CProgEditorOption& option = Document().GetSoftwareConfig().EditorOption();
    EXPECT_EQ((std::vector<COLORREF>{option.progTitleColor, option.networkTitleColor, option.networkCommentColor,
                                     option.symbolColor, option.addrColor}),
              (std::vector<COLORREF>{0x8000, 0x8000, 0x8000, 0x8000, 0}));
}

class EmptyColourTest : public ItemColorsTest {
protected:
    // An empty SymbleColor and an AddrColor without digits.
    EmptyColourTest() {
        config = "[LANG]\r\nLANG=Pelmira\r\n[ItemColor]\r\nProgTitleColor=0xFF\r\nNetworkTitleColor=0xFF0000\r\n"
                 "NetworkCommentColor=0x808080\r\nSymbleColor=\r\nAddrColor=zz\r\n";
    }
};

TEST_F(EmptyColourTest, IsRewrittenWithItsDefault) {
    const ProfileFile ini(folder.ConfigPath());
    // The empty value is replaced in the file by the default 0x8000, which the option also takes.
    EXPECT_EQ(ini.GetString(QStringLiteral("ItemColor"), QStringLiteral("SymbleColor")), QStringLiteral("0x8000"));
    // A value without digits is no empty value: it stays and reads as black.
    EXPECT_EQ(ini.GetString(QStringLiteral("ItemColor"), QStringLiteral("AddrColor")), QStringLiteral("zz"));
    const CProgEditorOption& option = Document().GetSoftwareConfig().EditorOption();
    EXPECT_EQ((std::vector<COLORREF>{option.progTitleColor, option.networkTitleColor, option.networkCommentColor,
                                     option.symbolColor, option.addrColor}),
              (std::vector<COLORREF>{0xFF, 0xFF0000, 0x808080, 0x8000, 0}));
}

class BlueAddressesTest : public ItemColorsTest {
protected:
    // COLORREF order is 0x00BBGGRR, so 0xFF0000 is blue and 0x0000FF is red.
    static constexpr COLORREF kBlue = 0xFF0000;
    static constexpr COLORREF kRed = 0x0000FF;
    BlueAddressesTest() {
        config = "[LANG]\r\nLANG=Pelmira\r\n[ItemColor]\r\nProgTitleColor=0x8000\r\nNetworkTitleColor=0x8000\r\n"
                 "NetworkCommentColor=0x8000\r\nSymbleColor=0x8000\r\nAddrColor=0xff0000\r\n";
    }
};

TEST_F(BlueAddressesTest, OperandsAreDrawnInTheirColourAndAChosenColourSurvivesARestart) {
    NewProjectWithARung();
    EXPECT_GT(PixelsOf(kBlue), 0) << "no operand drawn in the address colour of config.ini";
    // There is no red before the change, so red pixels seen later come from the new option.
    ASSERT_EQ(PixelsOf(kRed), 0);

    // The editor options: the address colour becomes red.
    prompts.DriveDialog([](QDialog& sheet) {
        auto* button = sheet.findChild<CBCGPColorButton*>(QStringLiteral("c%1").arg(kAddressColorButton));
        ASSERT_NE(button, nullptr);
        QTest::mouseClick(button, Qt::LeftButton);
        ASSERT_NE(button->Popup(), nullptr);
        const auto colours = CBCGPColorButton::StandardColors();
        // The palette index of red names the popup's cell; if red were missing, the index would
        // equal the palette's size, no cell would be found, and the assertion below would fail.
        const auto red = std::find(colours.begin(), colours.end(), kRed) - colours.begin();
        auto* cell = button->Popup()->findChild<QToolButton*>(QStringLiteral("color%1").arg(red));
        ASSERT_NE(cell, nullptr);
        QTest::mouseClick(cell, Qt::LeftButton);
        // "c1" closes the sheet and applies the choice.
        auto* ok = sheet.findChild<QAbstractButton*>(QStringLiteral("c1"));
        ASSERT_NE(ok, nullptr);
        QTest::mouseClick(ok, Qt::LeftButton);
    });
    // The command opens the options sheet, which the callback above drives when it shows.
    ASSERT_TRUE(frame->Router().Execute(SettingsCommands::kSoftwareOptions));
    EXPECT_EQ(AddressColor(), kRed);
    // Written back as lowercase hex without padding: red 0x0000FF becomes "0xff".
    EXPECT_EQ(ProfileFile(folder.ConfigPath()).GetString(QStringLiteral("ItemColor"), QStringLiteral("AddrColor")),
              QStringLiteral("0xff"));
    EXPECT_GT(PixelsOf(kRed), 0);

    // The new frame reads config.ini again, so the red address colour holds before any project is
    // opened.
    Restart();
    EXPECT_EQ(AddressColor(), kRed);
    NewProjectWithARung();
    EXPECT_GT(PixelsOf(kRed), 0) << "the next start drew no operand in the chosen colour";
    // No blue remains, so the restart did not fall back to the colour the test wrote at first.
    EXPECT_EQ(PixelsOf(kBlue), 0);
}

} // namespace
