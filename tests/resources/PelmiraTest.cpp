/*
 * Checks the Chinese Pelmira library in detail: its string table sources, exact texts, dialog,
 * property page and form view templates, icons, and editor settings. The PelmiraTest fixture loads
 * the library from the built program folder before each test. Tests that add a ScopedOverride of
 * their own after that change only where EditorSettings looks for c-edit.xml. PelmiraSourceTest
 * reads the .tsv sources directly, without a loaded library.
 */
#include "platform/ProgramFolder.h"
#include "platform/widgets/ResourceLibrary.h"
#include "tests/resources/QStringPrinter.h"
#include "tests/resources/ResourceTestFolders.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Same setup as the command tests: the override member comes before the library, so Load in SetUp
// already sees the built program folder.
class PelmiraTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(library.Load(QStringLiteral("Pelmira"))) << library.ErrorString().toStdString();
    }

    ProgramFolder::ScopedOverride folder{BuiltProgramFolder()};
    ResourceLibrary library;
};

// The fields of a document template string, split at its line feeds.
enum DocumentString { WindowTitle, DocName, FileNewName, FilterName, FilterExt, RegFileTypeId, RegFileTypeName };

} // namespace

// All files are added to one table in name order, so an id repeated in a later file is reported by
// AddFile for that file. Each call returns the problems found in that file, which are printed on
// failure.
TEST(PelmiraSourceTest, StringTablesAreWellFormedAndIdsUnique) {
    const QDir folder(PelmiraSourceFolder() + QStringLiteral("/strings"));
    const QStringList files = folder.entryList({QStringLiteral("*.tsv")}, QDir::Files, QDir::Name);
    ASSERT_FALSE(files.isEmpty());
    StringTableResource table;
    for (const QString& name : files) {
        QFile file(folder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
        const QStringList problems = table.AddFile(file.readAll(), name);
        EXPECT_TRUE(problems.isEmpty()) << problems.join(u'\n').toStdString();
    }
}

// 65000 is taken as an id used by no resource kind. Each accessor must return its empty form: an
// empty string, a null pointer, an empty optional, or a null bitmap or icon.
TEST_F(PelmiraTest, MissingIdsGiveNothing) {
    EXPECT_TRUE(library.LoadString(65000).isEmpty());
    EXPECT_EQ(library.LoadDialog(65000), nullptr);
    EXPECT_FALSE(library.Menu(65000));
    EXPECT_FALSE(library.Accelerators(65000));
    EXPECT_FALSE(library.Toolbar(65000));
    EXPECT_TRUE(library.Bitmap(65000).isNull());
    EXPECT_TRUE(library.Icon(65000).isNull());
    EXPECT_FALSE(library.Cursor(65000));
}

// Exactly seven fields. The first is empty, and the extension ".tsr" appears both in the filter
// text and as a field of its own.
TEST_F(PelmiraTest, DocumentTemplateStringYieldsFilterExtensionAndTypeNames) {
    const QStringList fields = library.LoadString(129).split(u'\n');
    ASSERT_EQ(fields.size(), 7);
    EXPECT_EQ(fields[WindowTitle], QString());
    EXPECT_EQ(fields[DocName], QStringLiteral("Tessaro"));
    EXPECT_EQ(fields[FileNewName], QStringLiteral("Tessaro"));
    EXPECT_EQ(fields[FilterName], QStringLiteral("Tessaro 文件 (*.tsr)"));
    EXPECT_EQ(fields[FilterExt], QStringLiteral(".tsr"));
    EXPECT_EQ(fields[RegFileTypeId], QStringLiteral("Tessaro.Document"));
    EXPECT_EQ(fields[RegFileTypeName], QStringLiteral("TessaroProject"));
}

// Each text must match exactly. Full-width punctuation is given as escapes, the trailing line feed
// of 133 and the backslash of 612 are kept, and 722 to 724 are pieces of one message split at its
// quote marks.
TEST_F(PelmiraTest, TextsStandAsQuotedCharacterForCharacter) {
    const struct {
        int id;
        const char16_t* text;
    } cases[] = {
        {59394, u"Tessaro"},
        {57344, u"Tessaro"},
        {57345, u"准备好"},
        {107, u"&W窗口..."},
        {133, u"错误\uFF1AMFC初始化失败\n"},
        {612, u"doc\\Tessaro软件使用手册.pdf"},
        {676, u"%d年%d月%d日    %02d\uFF1A%02d\uFF1A%02d"},
        {596, u"工程被修改\uFF0C是否需要保存\uFF1F"},
        {564, u"密码不能为空\uFF01"},
        {722, u"存在相同的地址\u201C"},
        {723, u"\u201D和符号\u201C"},
        {724, u"\u201D\uFF0C是否要替换\uFF1F"},
        {467, u"无校验"},
        {700, u"Ethernet通信参数设置"},
        {594, u"定制..."},
        {824, u"无滤波"},
        {630, u"掉电保存空间范围大小必须小于2000bytes!"},
        {733, u"Bacnet MS/TP协议"},
        {61715, u"请输入 %1 到 %2 之间的整数。"},
        {34507, u"<Cut-in>"},
        {512, u"电压"},
        {516, u"温度采集"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(library.LoadString(c.id), QString::fromUtf16(c.text)) << "string " << c.id;
}

// Strings whose wording is ours: the OLE failure at start-up and the symbol grid's two questions.
TEST_F(PelmiraTest, StringsGivenOnlyByTheirRoleAreCarried) {
    // Only presence is checked for these ids, not the wording.
    for (int id : {100, 17147, 17148})
        EXPECT_FALSE(library.LoadString(id).isEmpty()) << "string " << id;
}

// Each case gives a dialog's caption and some of its named controls. The id list checked below
// must equal the full dialog list, in the same order.
TEST_F(PelmiraTest, EveryDialogTemplateLoadsWithItsControls) {
    const struct {
        int id;
        const char16_t* caption;
        std::vector<std::pair<const char*, const char*>> controls; // object name, Qt class
    } cases[] = {
        {100, u"关于 Tessaro", {{"c1251", "QLabel"}, {"c1", "QPushButton"}}},
        {159, u"", {{"c1", "QPushButton"}, {"c1042", "QComboBox"}, {"c1252", "QLineEdit"}, {"c1264", "QPushButton"}}},
        {163,
         u"编辑程序单元",
         {{"c1047", "QComboBox"},
          {"c1054", "QComboBox"},
          {"c1045", "QLineEdit"},
          {"c1245", "QLabel"},
          {"c1055", "QComboBox"},
          {"c1057", "QCheckBox"},
          {"c1292", "QLineEdit"},
          {"c1293", "QLineEdit"},
          {"c1", "QPushButton"},
          {"c2", "QPushButton"}}},
        {247,
         u"定义符号",
         {{"c1314", "QLineEdit"},
          {"c1316", "QLineEdit"},
          {"c1315", "QLineEdit"},
          {"c1317", "QComboBox"},
          {"c1", "QPushButton"},
          {"c2", "QPushButton"}}},
        {197,
         u"PLC型号",
         {{"c1067", "QComboBox"}, {"c1250", "QPlainTextEdit"}, {"c1", "QPushButton"}, {"c2", "QPushButton"}}},
        {199, u"编辑源文件名", {{"c1045", "QLineEdit"}, {"c1", "QPushButton"}, {"c2", "QPushButton"}}},
        {206,
         u"TessaroLoader",
         {{"c1304", "QLineEdit"},
          {"c1264", "QPushButton"},
          {"c1248", "QCheckBox"},
          {"c1246", "CTextProgressCtrl"},
          {"c1247", "QPushButton"}}},
        {240,
         u"Mirdell",
         {{"c1304", "QLineEdit"},
          {"c1264", "QPushButton"},
          {"c1248", "QCheckBox"},
          {"c1246", "CTextProgressCtrl"},
          {"c1247", "QPushButton"}}},
        {208,
         u"用户自定义指令编辑",
         {{"c1249", "QLineEdit"},
          {"c1250", "QLineEdit"},
          {"c1054", "QComboBox"},
          {"c1055", "QComboBox"},
          {"c1048", "QTableWidget"},
          {"c1057", "QCheckBox"},
          {"c1292", "QLineEdit"},
          {"c1293", "QLineEdit"},
          {"c1", "QPushButton"},
          {"c2", "QPushButton"}}},
        {210, u"跳到", {{"c1251", "QLineEdit"}, {"c1", "QPushButton"}, {"c2", "QPushButton"}}},
        {220,
         u"批量监控",
         {{"c1054", "QComboBox"},
          {"c1265", "QLineEdit"},
          {"c1055", "QComboBox"},
          {"c1056", "QComboBox"},
          {"c1266", "QLineEdit"},
          {"c1", "QPushButton"},
          {"c2", "QPushButton"}}},
        {222,
         u"输入地址",
         {{"c1054", "QComboBox"},
          {"c1268", "QLineEdit"},
          {"c1269", "QScrollBar"},
          {"c1", "QPushButton"},
          {"c2", "QPushButton"}}},
        {227,
         u"用户自定义指令库",
         {{"c1048", "QListWidget"},
          {"c1", "QPushButton"},
          {"c2", "QPushButton"},
          {"c1286", "QPushButton"},
          {"c1287", "QPushButton"}}},
        {230, u"请输入密码", {{"c1292", "QLineEdit"}, {"c1", "QPushButton"}, {"c2", "QPushButton"}}},
        {238,
         u" 工程设置",
         {{"c1306", "QLineEdit"},
          {"c1250", "QLineEdit"},
          {"c1251", "QLineEdit"},
          {"c1264", "QPushButton"},
          {"c1305", "QCheckBox"},
          {"c1297", "QLineEdit"},
          {"c1309", "QPlainTextEdit"},
          {"c1", "QPushButton"},
          {"c2", "QPushButton"}}},
        {241,
         u"插入多个符号",
         {{"c1313", "QLabel"}, {"c1307", "QLineEdit"}, {"c1", "QPushButton"}, {"c2", "QPushButton"}}},
        {218, u"查找/转到", {{"c1276", "QFrame"}}},
        {243, u"符号表", {{"c1308", "QLineEdit"}, {"c1", "QPushButton"}, {"c2", "QPushButton"}}},
        {248,
         u"读取PLC数据",
         {{"c1325", "QLineEdit"},
          {"c1330", "QLineEdit"},
          {"c1334", "QLineEdit"},
          {"c1", "QPushButton"},
          {"c2", "QPushButton"}}},
        {251, u"请稍候", {{"c1322", "QProgressBar"}}},
        // Carried, loaded by no program.
        {194,
         u"更新系统文件",
         {{"c1049", "QComboBox"},
          {"c1050", "QComboBox"},
          {"c1051", "QComboBox"},
          {"c1052", "QComboBox"},
          {"c1053", "QComboBox"},
          {"c1054", "QComboBox"},
          {"c1060", "QLineEdit"},
          {"c1062", "QPushButton"},
          {"c1061", "QPushButton"},
          {"c1063", "QProgressBar"}}},
        {196,
         u"下载用户代码...",
         {{"c1064", "QLineEdit"},
          {"c1065", "QPushButton"},
          {"c1066", "QProgressBar"},
          {"c1", "QPushButton"},
          {"c2", "QPushButton"}}},
        {200, u"", {{"c1068", "QComboBox"}, {"c1", "QPushButton"}, {"c2", "QPushButton"}}},
        {231,
         u"串口信息",
         {{"c1056", "QComboBox"},
          {"c1055", "QComboBox"},
          {"c1050", "QComboBox"},
          {"c1051", "QComboBox"},
          {"c1052", "QComboBox"},
          {"c1053", "QComboBox"},
          {"c1057", "QComboBox"}}},
        {252,
         u"清除PLC数据",
         {{"c1318", "QLineEdit"},
          {"c1335", "QLineEdit"},
          {"c1338", "QLineEdit"},
          {"c1", "QPushButton"},
          {"c2", "QPushButton"}}},
    };
    // Exact and ordered, so adding or removing any dialog, property page or form view template
    // changes this list.
    EXPECT_EQ(library.Ids(ResourceKind::Dialog),
              (QList<int>{100, 101, 112, 159, 163, 174, 183, 184, 185, 187, 194, 196, 197, 199, 200, 206,
                          208, 210, 211, 216, 217, 218, 219, 220, 221, 222, 223, 224, 225, 226, 227, 228,
                          229, 230, 231, 232, 233, 237, 238, 240, 241, 243, 247, 248, 251, 252}));
    for (const auto& c : cases) {
        std::unique_ptr<QWidget> dialog(library.LoadDialog(c.id));
        ASSERT_NE(dialog, nullptr) << "dialog " << c.id;
        // These templates must build a real QDialog. The property pages in the next test must not.
        EXPECT_NE(qobject_cast<QDialog*>(dialog.get()), nullptr) << "dialog " << c.id;
        EXPECT_EQ(dialog->windowTitle(), QString::fromUtf16(c.caption)) << "dialog " << c.id;
        // inherits accepts a base class as well as the exact class, and checks a custom class such
        // as CTextProgressCtrl by its meta-object name.
        for (const auto& [name, className] : c.controls) {
            QWidget* control = dialog->findChild<QWidget*>(QString::fromLatin1(name));
            ASSERT_NE(control, nullptr) << "dialog " << c.id << " control " << name;
            EXPECT_TRUE(control->inherits(className)) << "dialog " << c.id << " control " << name;
        }
        // Showing and grabbing the dialog runs layout and painting. A width over 100 catches a
        // template that collapsed to nearly nothing.
        dialog->show();
        const QImage shot = dialog->grab().toImage();
        EXPECT_FALSE(shot.isNull()) << "dialog " << c.id;
        EXPECT_GT(dialog->width(), 100) << "dialog " << c.id;
    }
}

TEST_F(PelmiraTest, PropertyPagesCarryTheirCaptions) {
    const struct {
        int id;
        const char16_t* caption;
    } cases[] = {
        {183, u"PLC输入配置"},    {184, u"PLC输出设置"},  {185, u"通信参数设置"},  {211, u"掉电保存设置"},
        {221, u"BD扩展模块设置"}, {233, u"温度采集设置"}, {237, u" 输入输出设置"},
    };
    for (const auto& c : cases) {
        std::unique_ptr<QWidget> page(library.LoadDialog(c.id));
        ASSERT_NE(page, nullptr) << "page " << c.id;
        // Property pages load as plain widgets, not as QDialog, but still carry a window title.
        EXPECT_EQ(qobject_cast<QDialog*>(page.get()), nullptr) << "page " << c.id;
        EXPECT_EQ(page->windowTitle(), QString::fromUtf16(c.caption)) << "page " << c.id;
    }
}

// Seven icon ids exist, and four are checked for size. availableSizes must list exactly one square
// size, so an icon that also held a second size would fail.
TEST_F(PelmiraTest, IconsByIdWithTheirSizes) {
    EXPECT_EQ(library.Ids(ResourceKind::Icon), (QList<int>{128, 129, 192, 202, 203, 220, 221}));
    const struct {
        int id;
        int size;
    } cases[] = {{128, 32}, {129, 32}, {192, 32}, {221, 16}};
    for (const auto& c : cases) {
        const QIcon icon = library.Icon(c.id);
        ASSERT_FALSE(icon.isNull()) << "icon " << c.id;
        EXPECT_EQ(icon.availableSizes(), QList<QSize>{QSize(c.size, c.size)}) << "icon " << c.id;
    }
}

// Form views are checked only for their named controls and classes, not for caption or dialog
// type.
TEST_F(PelmiraTest, FormViewTemplatesLoadWithTheirControls) {
    const struct {
        int id;
        std::vector<std::pair<const char*, const char*>> controls;
    } cases[] = {
        {101, {{"c1285", "QTabBar"}, {"c1278", "QLabel"}, {"c1277", "QLineEdit"}}},
        {216, {{"c1277", "QComboBox"}, {"c1267", "QPushButton"}, {"c1293", "QRadioButton"}, {"c1264", "QPushButton"}}},
        {217, {{"c1294", "QLabel"}, {"c1295", "QLineEdit"}, {"c1273", "QPushButton"}}},
        {219, {{"c1277", "QComboBox"}, {"c1293", "QComboBox"}, {"c1271", "QPushButton"}, {"c1272", "QPushButton"}}},
        {225, {{"c1288", "QFrame"}}},
        {226, {{"c1287", "QFrame"}}},
    };
    for (const auto& c : cases) {
        std::unique_ptr<QWidget> form(library.LoadDialog(c.id));
        ASSERT_NE(form, nullptr) << "form " << c.id;
        for (const auto& [name, className] : c.controls) {
            QWidget* control = form->findChild<QWidget*>(QString::fromLatin1(name));
            ASSERT_NE(control, nullptr) << "form " << c.id << " control " << name;
            EXPECT_TRUE(control->inherits(className)) << "form " << c.id << " control " << name;
        }
    }
}

// The findChild results are dereferenced unchecked, so a missing control crashes the test rather
// than failing one expectation.
TEST_F(PelmiraTest, DialogLabelsAndStyles) {
    std::unique_ptr<QWidget> about(library.LoadDialog(100));
    EXPECT_EQ(about->findChild<QLabel*>(QStringLiteral("c1251"))->text(),
              QStringLiteral("Tessaro Version 1.0.0.3 beta"));
    EXPECT_EQ(about->findChild<QPushButton*>(QStringLiteral("c1"))->text(), QStringLiteral("确定"));
    EXPECT_FALSE(about->findChild<QLabel*>(QStringLiteral("icon"))->pixmap().isNull());

    std::unique_ptr<QWidget> password(library.LoadDialog(230));
    auto* masked = password->findChild<QLineEdit*>(QStringLiteral("c1292"));
    EXPECT_EQ(masked->echoMode(), QLineEdit::Password);
    EXPECT_EQ(masked->maxLength(), 16);

    std::unique_ptr<QWidget> settings(library.LoadDialog(238));
    // Shown first, because isVisible is false for any child of a hidden window. Only after show
    // does false mean the button itself is hidden.
    settings->show();
    EXPECT_FALSE(settings->findChild<QPushButton*>(QStringLiteral("c1264"))->isVisible());
    EXPECT_EQ(settings->findChild<QPushButton*>(QStringLiteral("c1264"))->text(),
              QStringLiteral("读联机PLC用户程序版本信息"));
    EXPECT_TRUE(settings->findChild<QLineEdit*>(QStringLiteral("c1250"))->isReadOnly());
    EXPECT_TRUE(settings->findChild<QLineEdit*>(QStringLiteral("c1251"))->isReadOnly());
    EXPECT_EQ(settings->findChild<QCheckBox*>(QStringLiteral("c1305"))->text(), QStringLiteral("允许上传"));
    auto* upload = settings->findChild<QLineEdit*>(QStringLiteral("c1297"));
    EXPECT_EQ(upload->maxLength(), 16);
    EXPECT_EQ(upload->echoMode(), QLineEdit::Password);
    // QPlainTextEdit has no length limit of its own, so the limit is read back as the dynamic
    // property "maxLength".
    EXPECT_EQ(settings->findChild<QPlainTextEdit*>(QStringLiteral("c1309"))->property("maxLength").toInt(), 1024);
}

// An empty temporary folder becomes the program folder, so no c-edit.xml can be found and the text
// comes from resource 183. Only KEYWORDS elements with a color attribute count. simplified
// collapses all whitespace to single spaces, so the split yields exactly one item per keyword: 104
// in the first group, 20 in the second.
TEST_F(PelmiraTest, EditorSettingsComeFromResource183WithoutCEditXml) {
    QTemporaryDir empty;
    ProgramFolder::ScopedOverride elsewhere(empty.path());
    const QString text = library.EditorSettings();
    QXmlStreamReader reader(text);
    QList<QStringList> keywordGroups; // the colour groups; the outline block has a keyword list too
    while (!reader.atEnd()) {
        if (reader.readNext() == QXmlStreamReader::StartElement && reader.name() == u"KEYWORDS" &&
            reader.attributes().hasAttribute(QStringLiteral("color")))
            keywordGroups << reader.readElementText().simplified().split(u' ');
    }
    // readNext stops at the first error, so checking after the loop covers the whole text.
    ASSERT_FALSE(reader.hasError()) << reader.errorString().toStdString();
    ASSERT_EQ(keywordGroups.size(), 2);
    EXPECT_EQ(keywordGroups[0].size(), 104);
    EXPECT_EQ(keywordGroups[1].size(), 20);
    EXPECT_TRUE(keywordGroups[0].contains(QStringLiteral("FAddr")));
    EXPECT_TRUE(keywordGroups[1].contains(QStringLiteral("RSTD_Y")));
}

// The file is written as UTF-16LE with a byte order mark. EditorSettings must return its decoded
// text unchanged instead of resource 183.
TEST_F(PelmiraTest, CEditXmlBesideTheProgramTakesPrecedence) {
    QTemporaryDir folder;
    const QString own =
        QStringLiteral("<SETTINGS><OPTIONS><IntelliSenseChars>.</IntelliSenseChars></OPTIONS></SETTINGS>");
    QFile file(folder.filePath(QStringLiteral("c-edit.xml")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    QStringEncoder utf16(QStringEncoder::Utf16LE, QStringEncoder::Flag::WriteBom);
    file.write(utf16.encode(own));
    file.close();

    ProgramFolder::ScopedOverride elsewhere(folder.path());
    EXPECT_EQ(library.EditorSettings(), own);
}

// Three unusable files: malformed XML, plain text, and a folder where the file should be. In each
// case the result must still be the built-in text, recognised by the keyword "GET_X".
TEST_F(PelmiraTest, UnusableCEditXmlFallsBackToResource183) {
    const struct {
        const char* name;
        QByteArray content; // empty: a folder of that name instead of a file
    } cases[] = {
        {"malformed", "<SETTINGS><OPTIONS>"},
        {"not xml", "just text"},
        {"unreadable", {}},
    };
    for (const auto& c : cases) {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("c-edit.xml"));
        // An empty content field selects the folder case, so opening the path as a file fails.
        if (c.content.isEmpty()) {
            ASSERT_TRUE(QDir().mkdir(path));
        } else {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(c.content);
        }
        ProgramFolder::ScopedOverride elsewhere(folder.path());
        EXPECT_TRUE(library.EditorSettings().contains(QStringLiteral("GET_X"))) << c.name;
    }
}

// Every dialog is loaded, and any label carrying an "iconId" property must name an icon that the
// library returns as non-null.
TEST_F(PelmiraTest, IconsThatDialogsShowExist) {
    for (int id : library.Ids(ResourceKind::Dialog)) {
        std::unique_ptr<QWidget> dialog(library.LoadDialog(id));
        ASSERT_NE(dialog, nullptr) << "dialog " << id;
        for (QLabel* label : dialog->findChildren<QLabel*>()) {
            const QVariant icon = label->property("iconId");
            if (icon.isValid()) {
                EXPECT_FALSE(library.Icon(icon.toInt()).isNull()) << "dialog " << id << " icon " << icon.toInt();
            }
        }
    }
}
