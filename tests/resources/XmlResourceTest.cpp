/*
 * Tests the parsers of three XML resources: menus, accelerator tables and toolbars. Each Parse
 * takes XML text and an optional error string, which may be nullptr. It returns a result that
 * tests true with an id and entries, or an empty result with a message. MenuResource::BuildMenu
 * then turns a parsed popup into a QMenu.
 */
#include "platform/AcceleratorResource.h"
#include "platform/ToolbarResource.h"
#include "platform/widgets/MenuResource.h"

#include "tests/resources/QStringPrinter.h"
#include <QKeySequence>
#include <QMenu>

#include <gtest/gtest.h>

// "&amp;" becomes the "&" of a mnemonic, DisplayText joins caption and shortcut with a tab, and a
// nested popup holds its own children.
TEST(MenuResourceTest, ReadsPopupsCommandsAndSeparators) {
    QString error;
    const auto menu = MenuResource::Parse(R"xml(<menu id="130"><popup caption="_POPUP_">
        <item id="57635" caption="剪切&amp;T" shortcut="Ctrl+X"/><separator/>
        <popup caption="sub"><item id="1" caption="x"/></popup></popup></menu>)xml",
                                          &error);
    ASSERT_TRUE(menu) << error.toStdString();
    EXPECT_EQ(menu->Id(), 130);
    ASSERT_EQ(menu->Entries().size(), 1u);
    const MenuEntry& popup = menu->Entries()[0];
    EXPECT_EQ(popup.kind, MenuEntry::Kind::Popup);
    EXPECT_EQ(popup.caption, QStringLiteral("_POPUP_"));
    ASSERT_EQ(popup.children.size(), 3u);
    EXPECT_EQ(popup.children[0].id, 57635);
    EXPECT_EQ(popup.children[0].DisplayText(), QStringLiteral("剪切&T\tCtrl+X"));
    EXPECT_EQ(popup.children[1].kind, MenuEntry::Kind::Separator);
    EXPECT_EQ(popup.children[2].children.at(0).DisplayText(), QStringLiteral("x"));
}

// The popup caption becomes the menu title, and each command id is stored in its action's data.
// The shortcut only appears in the text and is not bound as a key on the action.
TEST(MenuResourceTest, BuiltMenuShowsShortcutTextsWithoutBindingKeys) {
    const auto menu = MenuResource::Parse(R"xml(<menu id="1"><popup caption="工程(&amp;P)">
        <item id="32986" caption="打开PMW工程(&amp;W)" shortcut="Ctrl+W"/><separator/>
        <popup caption="风格(&amp;A)"><item id="32826" caption="Office &amp;2000"/></popup></popup></menu>)xml",
                                          nullptr);
    ASSERT_TRUE(menu);
    std::unique_ptr<QMenu> built(MenuResource::BuildMenu(menu->Entries()[0], nullptr));
    EXPECT_EQ(built->title(), QStringLiteral("工程(&P)"));
    const QList<QAction*> actions = built->actions();
    ASSERT_EQ(actions.size(), 3);
    EXPECT_EQ(actions[0]->text(), QStringLiteral("打开PMW工程(&W)\tCtrl+W"));
    EXPECT_EQ(actions[0]->data().toInt(), 32986);
    EXPECT_TRUE(actions[0]->shortcut().isEmpty());
    EXPECT_TRUE(actions[1]->isSeparator());
    ASSERT_NE(actions[2]->menu(), nullptr);
    EXPECT_EQ(actions[2]->menu()->actions().at(0)->data().toInt(), 32826);
}

// The cases are empty input, unclosed elements, the wrong root, a menu with no id, ids 0 and
// 70000, an item with no id, an id that is not a number, and an unknown element.
TEST(MenuResourceTest, MalformedMenusAreRefusedWithAMessage) {
    const char* cases[] = {
        "",
        "<menu id=\"1\"><popup caption=\"a\">",
        "<menus id=\"1\"/>",
        "<menu/>",
        "<menu id=\"0\"/>",
        "<menu id=\"70000\"/>",
        "<menu id=\"1\"><item caption=\"no id\"/></menu>",
        "<menu id=\"1\"><item id=\"x1\" caption=\"bad id\"/></menu>",
        "<menu id=\"1\"><entry id=\"2\"/></menu>",
    };
    for (const char* xml : cases) {
        QString error;
        EXPECT_FALSE(MenuResource::Parse(xml, &error)) << xml;
        EXPECT_FALSE(error.isEmpty()) << xml;
    }
}

// Ctrl+C is listed twice: Entries keeps all six keys, but CommandFor gives the first command. Del
// is read as Delete, and a key that is not bound gives 0.
TEST(AcceleratorResourceTest, KeysMapToCommandsFirstEntryWins) {
    QString error;
    const auto table = AcceleratorResource::Parse(R"xml(<accelerators id="128">
        <key keys="Ctrl+C" command="57634"/><key keys="Alt+Backspace" command="57643"/>
        <key keys="Shift+Del" command="57635"/><key keys="Ctrl+4" command="34003"/>
        <key keys="F6" command="57680"/><key keys="Ctrl+C" command="1"/></accelerators>)xml",
                                                  &error);
    ASSERT_TRUE(table) << error.toStdString();
    EXPECT_EQ(table->Id(), 128);
    EXPECT_EQ(table->Entries().size(), 6u);
    EXPECT_EQ(table->CommandFor(Qt::CTRL | Qt::Key_C), 57634);
    EXPECT_EQ(table->CommandFor(Qt::ALT | Qt::Key_Backspace), 57643);
    EXPECT_EQ(table->CommandFor(Qt::SHIFT | Qt::Key_Delete), 57635);
    EXPECT_EQ(table->CommandFor(Qt::CTRL | Qt::Key_4), 34003);
    EXPECT_EQ(table->CommandFor(QKeyCombination(Qt::Key_F6)), 57680);
    EXPECT_EQ(table->CommandFor(Qt::CTRL | Qt::Key_W), 0);
}

// keys must hold exactly one combination in the usual spelling. Empty text, a trailing plus, two
// combinations, lower case and other modifier names are all refused, and so is a key with no
// command.
TEST(AcceleratorResourceTest, BadKeysAreRefused) {
    const char* keys[] = {"", "Ctrl+", "Ctrl+C, Ctrl+V", "ctrl+c", "Strg+C", "Control+C"};
    for (const char* key : keys) {
        const QByteArray xml =
            QByteArray("<accelerators id=\"1\"><key keys=\"") + key + "\" command=\"5\"/></accelerators>";
        QString error;
        EXPECT_FALSE(AcceleratorResource::Parse(xml, &error)) << key;
        EXPECT_FALSE(error.isEmpty()) << key;
    }
    EXPECT_FALSE(AcceleratorResource::Parse(R"xml(<accelerators id="1"><key keys="F4"/></accelerators>)xml", nullptr));
}

// width and height give the button size. The separator is stored as 0 in Entries and is not
// counted as a button. The bitmap id equals the toolbar id, and #c0c0c0 becomes 192, 192, 192.
TEST(ToolbarResourceTest, ReadsButtonsSeparatorsAndImageStrips) {
    QString error;
    const auto bar = ToolbarResource::Parse(R"xml(<toolbar id="128" width="16" height="15" hotBitmap="151"
        hotBitmapLowColour="154" colourKey="#c0c0c0"><button id="32846"/><separator/><button id="57664"/></toolbar>)xml",
                                            &error);
    ASSERT_TRUE(bar) << error.toStdString();
    EXPECT_EQ(bar->Id(), 128);
    EXPECT_EQ(bar->ButtonSize(), QSize(16, 15));
    EXPECT_EQ(bar->Entries(), (std::vector<int>{32846, 0, 57664}));
    EXPECT_EQ(bar->ButtonCount(), 2);
    EXPECT_EQ(bar->BitmapId(), 128);
    EXPECT_EQ(bar->HotBitmapId(), 151);
    EXPECT_EQ(bar->HotBitmapLowColourId(), 154);
    EXPECT_EQ(bar->ColourKey(), QColor(192, 192, 192));
}

// With no optional attributes, the hot bitmap ids are 0 and the colour key is magenta. The
// refusals are a missing id, a missing width, a width of 300, a bad colour, a button with no id
// and an unknown element.
TEST(ToolbarResourceTest, DefaultsAndRefusals) {
    const auto plain = ToolbarResource::Parse(R"xml(<toolbar id="176" width="16" height="15"/>)xml", nullptr);
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->BitmapId(), 176);
    EXPECT_EQ(plain->HotBitmapId(), 0);
    EXPECT_EQ(plain->HotBitmapLowColourId(), 0);
    EXPECT_EQ(plain->ColourKey(), QColor(Qt::magenta));

    const char* cases[] = {
        R"xml(<toolbar width="16" height="16"/>)xml",
        R"xml(<toolbar id="1" height="16"/>)xml",
        R"xml(<toolbar id="1" width="300" height="16"/>)xml",
        R"xml(<toolbar id="1" width="16" height="16" colourKey="not a colour"/>)xml",
        R"xml(<toolbar id="1" width="16" height="16"><button/></toolbar>)xml",
        R"xml(<toolbar id="1" width="16" height="16"><image id="3"/></toolbar>)xml",
    };
    for (const char* xml : cases) {
        QString error;
        EXPECT_FALSE(ToolbarResource::Parse(xml, &error)) << xml;
        EXPECT_FALSE(error.isEmpty()) << xml;
    }
}
