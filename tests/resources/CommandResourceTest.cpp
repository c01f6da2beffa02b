// The command vocabulary of Pelmira: frame and context menus, accelerator tables, toolbars and prompts.
#include "platform/ProgramFolder.h"
#include "platform/widgets/ResourceLibrary.h"
#include "tests/resources/QStringPrinter.h"
#include "tests/resources/ResourceTestFolders.h"

#include <QImage>
#include <QKeySequence>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

// Fixture for the menu, accelerator, toolbar and prompt tests: each test starts with the Pelmira
// library loaded from the built program folder, and a failed load stops the test with the
// library's own error text.
class CommandResourceTest : public ::testing::Test {
protected:
    // SetUp runs after both members are constructed, so the folder override below is already
    // active when Load searches for the library.
    void SetUp() override {
        ASSERT_TRUE(library.Load(QStringLiteral("Pelmira"))) << library.ErrorString().toStdString();
    }

    // Declared before library, so the override is set before the library is built and is torn down
    // after it, because members are destroyed in reverse order of declaration.
    ProgramFolder::ScopedOverride folder{BuiltProgramFolder()};
    ResourceLibrary library;
};

// One line per entry, indented by depth: "[caption]" for a popup, "id caption" for a command (a tab before
// the shortcut text), "--" for a separator.
void Dump(const std::vector<MenuEntry>& entries, int depth, QString& out, bool withCaptions = true) {
    // Walks the tree depth first, writing an entry's own line before its children at depth + 1.
    // Example: a popup at depth 1 with one command 32771 whose text is empty gives "  [...]\n
    // 32771 \n". The trailing space comes from the u' ' added before an empty DisplayText, which
    // is why kViewPopup carries "32771 " with a space.
    for (const MenuEntry& entry : entries) {
        out += QString(depth * 2, u' ');
        switch (entry.kind) {
        case MenuEntry::Kind::Separator:
            out += QStringLiteral("--");
            break;
        case MenuEntry::Kind::Popup:
            // With withCaptions false, every popup prints as "[]" and commands print as a bare id.
            // Two libraries then compare by shape and ids alone, whatever language their captions
            // use.
            out += withCaptions ? u'[' + entry.caption + u']' : QStringLiteral("[]");
            break;
        case MenuEntry::Kind::Command:
            out += QString::number(entry.id);
            // DisplayText is used rather than caption, so the tab and shortcut text seen in the
            // expected trees (for example "\tCtrl+N") are part of what is compared.
            if (withCaptions)
                out += u' ' + entry.DisplayText();
            break;
        }
        out += u'\n';
        Dump(entry.children, depth + 1, out, withCaptions);
    }
}

// A missing menu yields the text "(no menu)" instead of an empty string. A comparison against a
// tree then fails with a readable difference, and the empty optional is never dereferenced.
QString Dump(const ResourceLibrary& library, int menuId, bool withCaptions = true) {
    const std::optional<MenuResource> menu = library.Menu(menuId);
    if (!menu)
        return QStringLiteral("(no menu)");
    QString out;
    Dump(menu->Entries(), 0, out, withCaptions);
    return out;
}

// True when any character of text belongs to the Unicode Han script. The pattern is static, so it
// is compiled once and shared by every call.
bool HasChinese(const QString& text) {
    static const QRegularExpression han(QStringLiteral("\\p{Han}"));
    return han.match(text).hasMatch();
}

// The view popup is identical in the no-document menu 128 and the document menu 129, so both
// expected trees append this one fragment. A change here must hold for both menus.
const char16_t* const kViewPopup = u"[视图(&V)]\n"
                                   u"  [工具(&T)]\n"
                                   u"    32771 \n"
                                   u"  59393 状态栏(&S)\n"
                                   u"  [风格(&A)]\n"
                                   u"    32826 Office &2000\n"
                                   u"    32827 Office &XP\n"
                                   u"    32828 Office 200&3\n"
                                   u"    32830 Visual Studio.NET 200&5\n"
                                   u"    32829 &Windows XP\n"
                                   u"    32831 Office 200&7\n"
                                   u"  [语言(&L)]\n"
                                   u"    33086 中文(&C)\n"
                                   u"    33085 English(&E)\n";

// The help popup closes both frame menus. A separator sits between the manual and the about
// command.
const char16_t* const kHelpPopup = u"[帮助(&H)]\n"
                                   u"  33043 使用手册(&M)\n"
                                   u"  --\n"
                                   u"  57664 关于(&A) Tessaro...\n";

} // namespace

// Menu 128 has three popups: the project popup written out here, then the shared view and help
// fragments. The whole dump is compared as one string, so entry order, separators, ids and
// shortcut texts all count.
TEST_F(CommandResourceTest, FrameMenuWithoutDocument) {
    const QString expected = QString::fromUtf16(u"[工程(&P)]\n"
                                                u"  32846 新建工程(&N)\tCtrl+N\n"
                                                u"  32847 打开工程(&O)\tCtrl+O\n"
                                                u"  32986 打开PMW工程(&W)\tCtrl+W\n"
                                                u"  32848 关闭工程(&C)\n"
                                                u"  32849 保存工程(&S)\tCtrl+S\n"
                                                u"  32850 另存工程为(&S)...\n"
                                                u"  --\n"
                                                u"  57606 打印(&P)...\tCtrl+P\n"
                                                u"  --\n"
                                                u"  57616 Recent File\n"
                                                u"  --\n"
                                                u"  57665 退出(&X)\n") +
                             QString::fromUtf16(kViewPopup) + QString::fromUtf16(kHelpPopup);
    EXPECT_EQ(Dump(library, 128), expected);
}

// Menu 129 starts with a separator at the top level, before any popup; Dump prints it as "--" with
// no indent. Its project popup differs from menu 128's: it has no close entry, has a settings
// entry bound to Ctrl+T, and the save-as mnemonic is &A.
TEST_F(CommandResourceTest, DocumentMenuBeginsWithASeparator) {
    const QString expected = QString::fromUtf16(u"--\n"
                                                u"[工程(&P)]\n"
                                                u"  32846 新建工程(&N)\tCtrl+N\n"
                                                u"  32847 打开工程(&O)\tCtrl+O\n"
                                                u"  32986 打开PMW工程(&W)\tCtrl+W\n"
                                                u"  32849 保存工程(&S)\tCtrl+S\n"
                                                u"  32850 另存工程为(&A)...\n"
                                                u"  --\n"
                                                u"  33067 工程设置(&T)\tCtrl+T\n"
                                                u"  --\n"
                                                u"  57609 打印预览(&V)\n"
                                                u"  57606 打印设置(&R)...\n"
                                                u"  --\n"
                                                u"  57616 Recent File\n"
                                                u"  --\n"
                                                u"  57665 退出(&X)\n"
                                                u"[编辑(&E)]\n"
                                                u"  57643 撤销(&U)\tCtrl+Z\n"
                                                u"  57644 重做(&R)\tCtrl+Y\n"
                                                u"  --\n"
                                                u"  57635 剪切(&T)\tCtrl+X\n"
                                                u"  57634 复制(&C)\tCtrl+C\n"
                                                u"  57637 粘贴(&P)\tCtrl+V\n"
                                                u"  57642 全选\tCtrl+A\n"
                                                u"  --\n"
                                                u"  57636 查找\n"
                                                u"  57641 替换\n"
                                                u"  --\n"
                                                u"  32895 添加网络\n"
                                                u"  32886 插入网络\n"
                                                u"  32887 删除网络\n"
                                                u"  --\n"
                                                u"  32859 插入子程序(&S)\n"
                                                u"  33005 插入中断程序(&I)\n"
                                                u"  32860 删除程序单元(&D)\n"
                                                u"  --\n"
                                                u"  32999 新增自定义指令(&N)\n"
                                                u"  33000 删除自定义指令(&D)\n"
                                                u"  --\n"
                                                u"  33047 导出自定义指令(&E)\n"
                                                u"  33048 导入自定义指令(&I)\n") +
                             QString::fromUtf16(kViewPopup) +
                             QString::fromUtf16(u"[生成(&B)]\n"
                                                u"  32913 编译\n"
                                                u"  32863 生成语句表\n"
                                                u"[P&LC]\n"
                                                u"  32868 程序下载\n"
                                                u"  32871 程序上载\n"
                                                u"  --\n"
                                                u"  32874 运行PLC\n"
                                                u"  32876 停止PLC\n"
                                                u"  --\n"
                                                u"  32962 开始监控\n"
                                                u"  32963 停止监控\n"
                                                u"  --\n"
                                                u"  33143 PLC信息\n"
                                                u"  33112 读取PLC数据到文件\n"
                                                u"  33113 从文件写入PLC数据\n"
                                                u"  33116 清除PLC数据\n"
                                                u"[工具(&T)]\n"
                                                u"  32928 软件选项\n"
                                                u"  33070 通信参数设置\n") +
                             QString::fromUtf16(kHelpPopup);
    // A single string comparison covers the whole tree, so a mismatch shows the full text of both
    // sides.
    EXPECT_EQ(Dump(library, 129), expected);
}

// Each case pairs a menu id with its complete expected tree. Each has a single top-level popup
// whose caption (such as "_POPUP_" or "DUMMY") prints in brackets, with the commands one level
// below.
TEST_F(CommandResourceTest, ContextMenus) {
    const struct {
        int id;
        const char16_t* tree;
    } cases[] = {
        {109, u"[Popup]\n  57632 清除&C\n"},
        {130, u"[_POPUP_]\n  57635 剪切&T\tCtrl+X\n  57634 复制&C\tCtrl+C\n  57637 粘贴&P\tCtrl+V\n"
              u"  57642 全选&A\tCtrl+A\n  33002 跳到行&G\tCtrl+G\n"},
        {131, u"[DUMMY]\n  59392 Standard Toolbar\n  32803 &Workspace\n  32792 &Workspace 2\n  32804 &Output\n"
              u"  32845 &WatchBar\n  32805 &ToolBox\n  32817 &Shortcuts Bar\n  32793 <User Toolbar>\n"
              u"  32794 <User Toolbar>\n  32795 <User Toolbar>\n  32796 <User Toolbar>\n  32797 <User Toolbar>\n"
              u"  32798 <User Toolbar>\n  32799 <User Toolbar>\n  32800 <User Toolbar>\n  32801 <User Toolbar>\n"
              u"  32802 <User Toolbar>\n  --\n  32770 &Customize...\n"},
        {132, u"[_POPUP_]\n  32859 插入子程序(&S)\n  33005 插入中断程序(&I)\n  32860 删除程序单元(&D)\n  --\n"
              u"  33034 修改程序属性(&M)\n"},
        {179, u"[指令]\n  33026 vvvvv\n"},
        {198, u"[CodeProg]\n  32956 增加源文件\n  32995 增加头文件\n  32958 删除文件\n"},
        {201, u"[状态监控]\n  33039 插入行\n  32971 增加行\n  32972 删除行\n  33041 批量监控\n"},
        {202, u"[_POPUP_]\n  57635 剪切&T\n  57634 复制&C\n  57637 粘贴&P\n  32851 删除&D\n  --\n  57636 查找\n  --\n"
              u"  32895 添加网络\n  32886 插入网络\n  32887 删除网络\n"},
        {204, u"[DUMMY]\n  32966 New &Horizontal Tab Group\n  32965 New &Vertical Tab Group\n"
              u"  32969 Move to Ne&xt Tab Group\n  32967 Move to P&revious Tab Group\n  --\n  32968 &Cancel\n"},
        {205, u"[DUMMY]\n  57602 关闭&C\n  34516 &Tabbed Document\n"},
        {207, u"[UserInst]\n  32999 新增自定义指令(&N)\n  33000 删除自定义指令(&D)\n  --\n  33047 导出自定义指令(&E)\n"
              u"  33048 导入自定义指令(&I)\n  --\n  33033 修改自定义指令属性(&M)\n"},
        {208, u"[_POPUP_]\n  57635 剪切&T\tCtrl+X\n  57634 复制&C\tCtrl+C\n  57637 粘贴&P\tCtrl+V\n  32851 删除&D\n"},
        {209, u"[_POPUP_]\n  57635 剪切网络&T\n  57634 复制网络&C\n  57637 粘贴网络&P\n  32887 删除网络&D\n  --\n"
              u"  32895 添加网络\n  32886 插入网络\n"},
        {242,
         u"[UserInstTable]\n  33081 新建用户自定义符号表\n  33080 删除用户自定义符号表\n  33083 修改自定义符号表名\n"},
        {32920, u"[Popup]\n  32923 插入单个符号(&I)\n  33053 插入多个符号(&M)\n  32924 删除符号(&D)\n  --\n"
                u"  33074 导入符号表(&O)\n  33075 导出符号表(&E)\n"},
    };
    // EXPECT rather than ASSERT, so one wrong menu does not hide the others. The message names the
    // menu id.
    for (const auto& c : cases)
        EXPECT_EQ(Dump(library, c.id), QString::fromUtf16(c.tree)) << "menu " << c.id;
}

// The English library is loaded under an override that ends with the inner block. The Dump calls
// afterwards still work, so the test relies on Load alone needing the program folder; the
// fixture's own override also remains in force.
TEST_F(CommandResourceTest, EnglishMenusHaveTheSameCommandsInEnglish) {
    ResourceLibrary english;
    {
        ProgramFolder::ScopedOverride builtFolder(BuiltProgramFolder());
        ASSERT_TRUE(english.Load(QStringLiteral("Dovatel"))) << english.ErrorString().toStdString();
    }
    // ASSERT first, so the loop below can ask both libraries for every id. An English menu id that
    // Pelmira lacks, or the reverse, stops the test here.
    ASSERT_EQ(english.Ids(ResourceKind::Menu), library.Ids(ResourceKind::Menu));
    for (int id : library.Ids(ResourceKind::Menu)) {
        // The first check compares structure and ids only, with captions removed. The second dumps
        // the English menu with captions and requires no Han character in it.
        EXPECT_EQ(Dump(english, id, false), Dump(library, id, false)) << "menu " << id;
        EXPECT_FALSE(HasChinese(Dump(english, id))) << "menu " << id;
    }
}

// Each table is checked entry by entry in stored order, not as a set. Table 128 binds 57634 to
// Ctrl+C and then Ctrl+Ins, and 57643 to Alt+Backspace and then Ctrl+Z; swapping either pair
// fails.
TEST_F(CommandResourceTest, AcceleratorTablesInOrder) {
    const struct {
        int id;
        std::vector<std::pair<const char*, int>> keys;
    } tables[] = {
        {128,
         {{"Ctrl+C", 57634}, {"Ctrl+Ins", 57634}, {"Shift+Del", 57635}, {"Ctrl+X", 57635}, {"Ctrl+F", 57636},
          {"Ctrl+G", 33002}, {"Ctrl+V", 57637},   {"Shift+Ins", 57637}, {"Ctrl+A", 57642}, {"Alt+Backspace", 57643},
          {"Ctrl+Z", 57643}, {"Ctrl+P", 57607},   {"Ctrl+4", 34003},    {"Ctrl+1", 34002}, {"Ctrl+0", 34001},
          {"Ctrl+3", 34005}, {"Ctrl+2", 34004},   {"F4", 34515},        {"F5", 32975},     {"Ctrl+I", 32923},
          {"Ctrl+D", 32924}, {"F6", 57680},       {"Shift+F6", 57681},  {"Ctrl+N", 32846}, {"Ctrl+O", 32847},
          {"Ctrl+S", 32849}}},
        {129, {{"Ctrl+B", 32913}}},
        {32920, {{"Ctrl+I", 32923}, {"Ctrl+D", 32924}}},
        {30997, {{"PgDown", 58114}, {"PgUp", 58115}, {"Esc", 58112}}},
    };
    for (const auto& table : tables) {
        const std::optional<AcceleratorResource> resource = library.Accelerators(table.id);
        ASSERT_TRUE(resource) << "table " << table.id;
        // The sizes must match before the loop, so the index i stays in range for both the
        // resource and the expected list.
        ASSERT_EQ(resource->Entries().size(), table.keys.size()) << "table " << table.id;
        for (size_t i = 0; i < table.keys.size(); ++i) {
            const AcceleratorEntry& entry = resource->Entries()[i];
            // The stored key goes through QKeySequence in PortableText form, so the expected names
            // are plain, platform-independent text such as "Shift+Del" or "PgDown".
            EXPECT_EQ(QKeySequence(entry.key).toString(QKeySequence::PortableText),
                      QString::fromLatin1(table.keys[i].first))
                << "table " << table.id << " entry " << i;
            EXPECT_EQ(entry.command, table.keys[i].second) << "table " << table.id << " entry " << i;
        }
    }
}

// The frame menus show Ctrl+W, Ctrl+T and Ctrl+Y as shortcut texts, yet no table binds those keys,
// and CommandFor gives 0 for an unbound key. Ctrl+B is bound only in table 129, so table 128 must
// also give 0 for it.
TEST_F(CommandResourceTest, ShortcutTextsWithoutAcceleratorBindNothing) {
    for (int table : library.Ids(ResourceKind::Accelerators))
        for (QKeyCombination key : {Qt::CTRL | Qt::Key_W, Qt::CTRL | Qt::Key_T, Qt::CTRL | Qt::Key_Y})
            EXPECT_EQ(library.Accelerators(table)->CommandFor(key), 0) << "table " << table;
    EXPECT_EQ(library.Accelerators(128)->CommandFor(Qt::CTRL | Qt::Key_B), 0);
}

// In entries, 0 marks a separator between buttons. hot and hotLowColour are the expected image
// counts of the two extra sets; they may be smaller than the button count, and toolbar 176 has
// neither.
TEST_F(CommandResourceTest, ToolbarsButtonsAndImages) {
    const struct {
        int id;
        QSize size;
        std::vector<int> entries;
        qsizetype hot;
        qsizetype hotLowColour;
    } bars[] = {
        {128,
         {16, 16},
         {32846, 32847, 32849, 0, 57635, 57634, 57637, 0, 32851, 0, 57643, 57644, 0, 32913, 0, 57607, 0, 57664},
         12,
         10},
        {176, {16, 15}, {32895, 32886, 32887, 0, 32984, 32982, 0, 32981, 0, 32941, 32940, 32942}, 0, 0},
        {190, {16, 15}, {34001, 34002, 34004, 34005, 34003, 34515, 32975}, 9, 9},
        {209, {16, 16}, {34517, 34518, 34519, 34502, 0, 57636, 0, 34503, 34504}, 7, 7},
        {180, {16, 16}, {32874, 32876, 0, 32868, 32871, 0, 32962, 32963}, 6, 6},
    };
    using Set = ResourceLibrary::ToolbarImageSet;
    for (const auto& bar : bars) {
        const std::optional<ToolbarResource> toolbar = library.Toolbar(bar.id);
        ASSERT_TRUE(toolbar) << "toolbar " << bar.id;
        EXPECT_EQ(toolbar->ButtonSize(), bar.size) << "toolbar " << bar.id;
        EXPECT_EQ(toolbar->Entries(), bar.entries) << "toolbar " << bar.id;
        // The normal set is compared with ButtonCount and not with the size of entries, because
        // entries also contain the 0 separators.
        const QList<QPixmap> images = library.ToolbarImages(*toolbar, Set::Normal);
        EXPECT_EQ(images.size(), toolbar->ButtonCount()) << "toolbar " << bar.id;
        EXPECT_EQ(library.ToolbarImages(*toolbar, Set::Hot).size(), bar.hot) << "toolbar " << bar.id;
        EXPECT_EQ(library.ToolbarImages(*toolbar, Set::HotLowColour).size(), bar.hotLowColour) << "toolbar " << bar.id;
        // Each normal image must have more than 8 pixels with nonzero alpha. This catches an image
        // made entirely transparent, for example by a wrong colour key.
        for (const QPixmap& image : images) {
            const QImage pixels = image.toImage();
            int drawn = 0;
            for (int y = 0; y < pixels.height(); ++y)
                for (int x = 0; x < pixels.width(); ++x)
                    drawn += qAlpha(pixels.pixel(x, y)) != 0;
            EXPECT_GT(drawn, 8) << "toolbar " << bar.id << ": a button image is empty";
        }
    }
    // The bar images of the main frame: three 16 x 16 images on magenta.
    EXPECT_EQ(library.ImageStrip(147, 16, Qt::magenta).size(), 3);
}

// A prompt string holds the status bar text and the tooltip, joined by one line feed. Different
// commands may share the same texts, as 32983 and 32984 do.
TEST_F(CommandResourceTest, PromptsSplitIntoStatusTextAndTooltip) {
    const struct {
        int id;
        const char16_t* status;
        const char16_t* tooltip;
    } cases[] = {
        {32913, u"生成二进制下载包", u"编译"},
        {32983, u"显示程序标题", u"程序标题"},
        {32984, u"显示程序标题", u"程序标题"},
        {33072, u"导出符号表", u"导出符号表"},
        {33075, u"导出符号表", u"导出符号表"},
        {33073, u"导入符号表", u"导入符号表"},
        {33074, u"导入符号表", u"导入符号表"},
        {32793, u"Show or hide the user toolbar", u"Toggle User ToolBar"},
        {32802, u"Show or hide the user toolbar", u"Toggle User ToolBar"},
        {57643, u"回到上一步", u"撤销"},
        {59393, u"Show or hide the status bar", u"Toggle StatusBar"},
    };
    for (const auto& c : cases) {
        const QStringList parts = library.LoadString(c.id).split(u'\n');
        // ASSERT on exactly two parts, so indexing parts[1] is in range. A prompt with no line
        // feed, or with a second one, fails here.
        ASSERT_EQ(parts.size(), 2) << "prompt " << c.id;
        EXPECT_EQ(parts[0], QString::fromUtf16(c.status)) << "prompt " << c.id;
        EXPECT_EQ(parts[1], QString::fromUtf16(c.tooltip)) << "prompt " << c.id;
    }
    // These two strings contain no line feed, so LoadString returns only the text. The prompt need
    // not match the menu caption: menu 198 shows 删除文件 for 32958.
    EXPECT_EQ(library.LoadString(32956), QStringLiteral("增加源文件"));
    EXPECT_EQ(library.LoadString(32958), QStringLiteral("删除源文件"));
}

// Every non-zero command on every toolbar must have text after the first line feed of its prompt.
// section(u'\n', 1) gives an empty string when there is no line feed, so a prompt holding only a
// status line fails.
TEST_F(CommandResourceTest, EveryToolbarButtonHasATooltip) {
    for (int id : library.Ids(ResourceKind::Toolbar)) {
        const std::optional<ToolbarResource> toolbar = library.Toolbar(id);
        ASSERT_TRUE(toolbar) << "toolbar " << id;
        for (int command : toolbar->Entries()) {
            if (command == 0)
                continue;
            EXPECT_FALSE(library.LoadString(command).section(u'\n', 1).isEmpty())
                << "toolbar " << id << " button " << command;
        }
    }
}
