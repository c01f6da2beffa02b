/*
 * Starts the application in a test folder of its own and checks what startup does. It writes a
 * default config.ini when none is there, loads the resource library its LANG line names, and makes
 * the registry key for that language. It sets Qt's own strings to match the language, and stops
 * with one message box when the language, its library or the settings file fails. Each test makes
 * a ShellTestFolder before TestApp and passes the folder's registry base, so keys and settings
 * stay inside the temporary folder. Later tests check shutdown order, the four document templates
 * and the context menu registrations.
 */
#include "platform/ProfileFile.h"
#include "platform/PromptPort.h"
#include "platform/ResourceImages.h"
#include "platform/RegistryKey.h"
#include "tests/resources/QStringPrinter.h"
#include "tests/shell/ShellTestFolder.h"
#include "tests/shell/TestApp.h"
#include "tests/support/ScriptedPrompts.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMenuBar>
#include <gtest/gtest.h>
#include <optional>

namespace {

// Only the program name, so InitInstance gets no project file; the first test checks that the
// frame recorded no open.
const QStringList kNoArguments{QStringLiteral("Tessaro")};

// Qt's button text in the platform theme's context follows whichever Qt translation is installed,
// so the tests read Qt's language through it: 确定 under Pelmira, OK otherwise.
QString QtOkText() {
    return QCoreApplication::translate("QPlatformTheme", "OK");
}

// With only Pelmira linked and no config.ini, startup writes the default file and starts with
// Pelmira's language command 33086. Both its own strings and Qt's come out Chinese.
TEST(StartupTest, MissingConfigIsCreatedAndTheChineseInterfaceStarts) {
    ShellTestFolder folder;
    folder.AddPelmira();
    TestApp app(folder.RegistryBase());

    ASSERT_TRUE(app.InitInstance(kNoArguments));

    // Compared byte for byte, so any change in section order, key name, colour value or the CRLF
    // line ends fails here.
    EXPECT_EQ(
        folder.ReadFile(QStringLiteral("config.ini")),
        QByteArray("[LANG]\r\nLANG=Pelmira\r\n[ItemColor]\r\nProgTitleColor=0x8000\r\nNetworkTitleColor=0x8000\r\n"
                   "NetworkCommentColor=0x8000\r\nSymbleColor=0x8000\r\nAddrColor=0x0\r\n"));
    ASSERT_NE(app.Frame(), nullptr);
    EXPECT_TRUE(app.Frame()->isVisible());
    EXPECT_EQ(app.Frame()->windowTitle(), QStringLiteral("Tessaro"));
    EXPECT_TRUE(app.Frame()->opened.isEmpty());
    EXPECT_EQ(app.GetLanguageCommandId(), 33086u);
    EXPECT_EQ(PromptPort::LoadString(586), QStringLiteral("离线"));
    EXPECT_EQ(QtOkText(), QStringLiteral("确定"));
}

// The key's folder is the product name plus a suffix chosen by LANG: TessaroCHS for Pelmira and
// TessaroENG for Dovatel, each holding Tessaro.conf. Both libraries are linked every round, so
// only the config line decides.
TEST(StartupTest, RegistryKeyIsTheProductNameWithTheLanguageSuffix) {
    struct Case {
        const char* lang;
        const char* keyName;
        unsigned languageCommand;
        const char* qtOk;
    };
    for (const Case& c : {Case{"Pelmira", "TessaroCHS", 33086, "确定"}, Case{"Dovatel", "TessaroENG", 33085, "OK"}}) {
        SCOPED_TRACE(c.lang);
        // A fresh folder and app each round keep the two languages from seeing each other's
        // settings or key.
        ShellTestFolder folder;
        folder.AddPelmira();
        folder.AddDovatel();
        folder.WriteConfig(QString::fromLatin1(c.lang));
        TestApp app(folder.RegistryBase());
        ASSERT_TRUE(app.InitInstance(kNoArguments));

        ASSERT_NE(app.GetRegistryKey(), nullptr);
        EXPECT_EQ(
            app.GetRegistryKey()->FilePath(),
            QDir(folder.RegistryBase()).filePath(QString::fromLatin1(c.keyName) + QStringLiteral("/Tessaro.conf")));
        EXPECT_EQ(app.GetLanguageCommandId(), c.languageCommand);
        EXPECT_EQ(QtOkText(), QString::fromUtf8(c.qtOk));
    }
}

// The language command leaves the running frame's menus Chinese. A second InitInstance on the same
// folder starts with command 33085 and the three English menu titles, so the choice was stored
// where startup reads it.
TEST(StartupTest, ChoosingEnglishGivesEnglishMenusFromTheNextStart) {
    ShellTestFolder folder;
    folder.AddPelmira();
    folder.AddDovatel();
    {
        TestApp app(folder.RegistryBase());
        ASSERT_TRUE(app.InitInstance(kNoArguments));
        ScriptedPrompts prompts;
        // Answers the message box the language command may show, so Execute does not wait on a
        // prompt.
        prompts.AnswerMessageBox(IDOK);
        ASSERT_TRUE(app.Frame()->Router().Execute(33085));
        EXPECT_EQ(app.Frame()->menuBar()->actions().first()->text(), QStringLiteral("工程(&P)"));
    }
    // The first app ended with the block above, before this one starts from the same folder.
    TestApp next(folder.RegistryBase());
    ASSERT_TRUE(next.InitInstance(kNoArguments));

    EXPECT_EQ(next.GetLanguageCommandId(), 33085u);
    QStringList titles;
    for (const QAction* menu : next.Frame()->menuBar()->actions())
        titles << menu->text();
    EXPECT_EQ(titles, (QStringList{QStringLiteral("&Project"), QStringLiteral("&View"), QStringLiteral("&Help")}));
}

TEST(StartupTest, LangNamingNoLibraryStopsWithItsMessage) {
    // LANG must match a library exactly. Lower and upper case Pelmira, an unknown name, an empty
    // value and a missing key each fail the same way.
    const std::optional<QString> values[] = {QStringLiteral("pelmira"), QStringLiteral("PELMIRA"),
                                             QStringLiteral("English"), QString(), std::nullopt};
    for (const auto& value : values) {
        // value_or labels the missing-key round, which has no text of its own to print.
        SCOPED_TRACE(value.value_or(QStringLiteral("(no key)")).toStdString());
        ShellTestFolder folder;
        folder.AddPelmira();
        folder.WriteConfig(value);
        // Read before the run, so the equality afterwards proves a failed start rewrote nothing.
        const QByteArray configBefore = folder.ReadFile(QStringLiteral("config.ini"));
        ScriptedPrompts prompts;
        prompts.AnswerMessageBox(IDOK);
        TestApp app(folder.RegistryBase());

        // Run returns an exit code, which must be non-zero. The checks after it show exactly one
        // MB_OK box naming LANG and Pelmira, no main window, and no registry folder made.
        EXPECT_NE(app.Run(), 0);

        ASSERT_EQ(prompts.Shown().size(), 1);
        EXPECT_TRUE(prompts.Shown()[0].text.contains(QStringLiteral("LANG")));
        EXPECT_TRUE(prompts.Shown()[0].text.contains(QStringLiteral("Pelmira")));
        EXPECT_EQ(prompts.Shown()[0].Buttons(), unsigned(MB_OK));
        EXPECT_EQ(app.GetMainWnd(), nullptr);
        EXPECT_EQ(folder.ReadFile(QStringLiteral("config.ini")), configBefore);
        EXPECT_FALSE(QDir(folder.RegistryBase()).exists());
    }
}

// Dovatel is named but only Pelmira is linked, so the load failure message appears once and Qt's
// OK text stays English.
TEST(StartupTest, MissingLanguageLibraryStopsWithLoadFailed) {
    ShellTestFolder folder;
    folder.AddPelmira();
    folder.WriteConfig(QStringLiteral("Dovatel"));
    ScriptedPrompts prompts;
    prompts.AnswerMessageBox(IDOK);
    TestApp app(folder.RegistryBase());

    EXPECT_NE(app.Run(), 0);

    ASSERT_EQ(prompts.Shown().size(), 1);
    EXPECT_EQ(prompts.Shown()[0].text, QStringLiteral("Load resouce failed!"));
    EXPECT_EQ(prompts.Shown()[0].Buttons(), unsigned(MB_OK));
    EXPECT_EQ(app.GetMainWnd(), nullptr);
    EXPECT_EQ(QtOkText(), QStringLiteral("OK"));
}

TEST(StartupTest, SettingsFileThatCannotBeCreatedStopsWithAClearMessage) {
    ShellTestFolder folder;
    folder.AddPelmira();
    // A folder where the file should be: no settings file can be written there, whoever runs the test.
    ASSERT_TRUE(QDir(folder.Path()).mkdir(QStringLiteral("config.ini")));
    ScriptedPrompts prompts;
    prompts.AnswerMessageBox(IDOK);
    TestApp app(folder.RegistryBase());

    // InitInstance fails, and its one message names the config path in native separators.
    EXPECT_FALSE(app.InitInstance(kNoArguments));

    ASSERT_EQ(prompts.Shown().size(), 1);
    EXPECT_TRUE(prompts.Shown()[0].text.contains(QDir::toNativeSeparators(folder.ConfigPath())));
    EXPECT_EQ(app.GetMainWnd(), nullptr);
}

// The window is destroyed while the library is still loaded, and only afterwards is the library
// freed. After that, the string loader returns an empty product name and icons come back null.
TEST(StartupTest, ShutdownClosesTheWindowThenFreesTheLibrary) {
    ShellTestFolder folder;
    folder.AddPelmira();
    TestApp app(folder.RegistryBase());
    ASSERT_TRUE(app.InitInstance(kNoArguments));
    ASSERT_EQ(PromptPort::LoadString(CBrenlowApp::kProductNameStringId), QStringLiteral("Tessaro"));
    constexpr int kNetworkCollapsedIcon = 202;
    // Checked before shutdown, so the null icon afterwards shows the loader went away, not that
    // the icon was never there.
    ASSERT_FALSE(ResourceImages::LoadIcon(kNetworkCollapsedIcon).isNull());
    std::optional<bool> libraryLoadedAsTheWindowWent;
    // Runs inside ExitInstance while the window is being destroyed. If it never runs, the optional
    // stays empty and the equality below fails.
    QObject::connect(app.GetMainWnd(), &QObject::destroyed,
                     [&] { libraryLoadedAsTheWindowWent = app.GetResources().IsLoaded(); });

    EXPECT_EQ(app.ExitInstance(), 0);

    EXPECT_EQ(libraryLoadedAsTheWindowWent, std::optional<bool>(true));
    EXPECT_EQ(app.GetMainWnd(), nullptr);
    EXPECT_FALSE(app.GetResources().IsLoaded());
    EXPECT_TRUE(PromptPort::LoadString(CBrenlowApp::kProductNameStringId).isEmpty());
    EXPECT_TRUE(ResourceImages::LoadIcon(kNetworkCollapsedIcon).isNull()) << "no loader into the ended application";
    EXPECT_EQ(QtOkText(), QStringLiteral("OK"));
}

// All four templates use resource 129, in the order ladder, symbol table, code, usage. The app's
// getters must point at entries 0, 2 and 3.
TEST(StartupTest, FourTemplatesShareResource129) {
    ShellTestFolder folder;
    folder.AddPelmira();
    TestApp app(folder.RegistryBase());
    ASSERT_TRUE(app.InitInstance(kNoArguments));

    const auto& templates = app.GetDocTemplates();
    ASSERT_EQ(templates.size(), 4u);
    const char* expected[4][3] = {{"CLogicProgDoc", "CLogicProgFrame", "CLogicProgView"},
                                  {"CSymbolTableDoc", "CSymbolTableFrame", "CSymbolTableView"},
                                  {"CCodeDoc", "CCodeFrame", "CCodeView"},
                                  {"CGEUseStatusDoc", "CGEUseStatusFrame", "CGEUseStatusView"}};
    for (std::size_t i = 0; i < templates.size(); ++i) {
        const auto& classes = templates[i]->GetClasses();
        EXPECT_EQ(templates[i]->GetResourceId(), 129);
        EXPECT_EQ(classes.documentClass, QLatin1String(expected[i][0]));
        EXPECT_EQ(classes.frameClass, QLatin1String(expected[i][1]));
        EXPECT_EQ(classes.viewClass, QLatin1String(expected[i][2]));
    }
    // Compared by pointer, so each getter returns the template the list owns.
    EXPECT_EQ(app.GetLadderTemplate(), templates[0].get());
    EXPECT_EQ(app.GetCodeTemplate(), templates[2].get());
    EXPECT_EQ(app.GetUsageTemplate(), templates[3].get());

    // CreateNewFrame takes the document. The frame's widget is the view, and each object is named
    // after its class.
    const auto document = app.GetLadderTemplate()->CreateNewDocument();
    const auto frame = app.GetLadderTemplate()->CreateNewFrame(*document);
    EXPECT_EQ(document->objectName(), QStringLiteral("CLogicProgDoc"));
    EXPECT_EQ(frame->objectName(), QStringLiteral("CLogicProgFrame"));
    ASSERT_NE(frame->widget(), nullptr);
    EXPECT_EQ(frame->widget()->objectName(), QStringLiteral("CLogicProgView"));
}

TEST(StartupTest, ContextMenusAreRegisteredInOrder) {
    ShellTestFolder folder;
    folder.AddPelmira();
    TestApp app(folder.RegistryBase());
    ASSERT_TRUE(app.InitInstance(kNoArguments));

    // The list is compared whole, so an added, dropped or reordered menu id fails.
    EXPECT_EQ(app.GetContextMenuManager().GetMenuIds(),
              (QList<int>{130, 202, 132, 32920, 198, 201, 207, 208, 209, 242}));
}

} // namespace
