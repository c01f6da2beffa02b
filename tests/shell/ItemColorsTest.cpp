#include "platform/ProfileFile.h"
#include "shell/CMainFrame.h"
#include "tests/resources/QStringPrinter.h"
#include "tests/shell/ShellTestFolder.h"

#include <gtest/gtest.h>

namespace {

TEST(ItemColorsTest, ColourTextsAreHexadecimal) {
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

TEST(ItemColorsTest, MissingConfigIsWrittenWithTheFrameDefaults) {
    ShellTestFolder folder;
    CMainFrame frame;

    frame.LoadItemColors();

    EXPECT_EQ(
        folder.ReadFile(QStringLiteral("config.ini")),
        QByteArray("[LANG]\r\nLANG=Pelmira\r\n[ItemColor]\r\nProgTitleColor=0x8000\r\nNetworkTitleColor=0x8000\r\n"
                   "NetworkCommentColor=0x8000\r\nSymbleColor=0x8000\r\nAddrColor=0x00\r\n"));
    EXPECT_EQ(frame.GetItemColors(), (CMainFrame::ItemColors{0x8000, 0x8000, 0x8000, 0x8000, 0}));
}

TEST(ItemColorsTest, EmptyValueIsRewrittenWithItsDefault) {
    ShellTestFolder folder;
    folder.WriteFile(QStringLiteral("config.ini"),
                     "[LANG]\r\nLANG=Pelmira\r\n[ItemColor]\r\nProgTitleColor=0xFF\r\nNetworkTitleColor=0xFF0000\r\n"
                     "NetworkCommentColor=0x808080\r\nSymbleColor=\r\nAddrColor=zz\r\n");
    CMainFrame frame;

    frame.LoadItemColors();

    const ProfileFile config(folder.ConfigPath());
    EXPECT_EQ(config.GetString(QStringLiteral("ItemColor"), QStringLiteral("SymbleColor")), QStringLiteral("0x8000"));
    // A value without digits is no empty value: it stays and reads as black.
    EXPECT_EQ(config.GetString(QStringLiteral("ItemColor"), QStringLiteral("AddrColor")), QStringLiteral("zz"));
    EXPECT_EQ(frame.GetItemColors(), (CMainFrame::ItemColors{0xFF, 0xFF0000, 0x808080, 0x8000, 0}));
}

} // namespace
