// The frame's project commands: new, open, save, close, import, the user manual and the unit password.
#include "shell/ProjectCommands.h"
#include "codegen/CodeProjectExtension.h"
#include "ladder/CLadderDiagram.h"
#include "ladder/CLogicProg.h"
#include "platform/PromptPort.h"
#include "project/CProjectManager.h"
#include "shell/CMainFrame.h"
#include "tests/pmwconv/PmwImage.h"
#include "tests/shell/ProjectCommandsFixture.h"
#include "tests/support/ScriptedPrompts.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

using enum ProjectCommands::Command;

// Opens file URLs instead of the desktop's viewer.
class UrlRecorder : public QObject {
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    void Open(const QUrl& url) { opened << url; }
};

class ProjectCommandsTest : public ProjectCommandsFixture {};

// Each chosen name is saved in turn, and the expected names show the rule: ".szp" is added unless
// the name already ends in lower-case ".szp", and a lower-case ".bl" is replaced. So "x.SZP"
// becomes "x.SZP.szp", while "x.bl" becomes "x.szp".
TEST_F(ProjectCommandsTest, SaveNamesFollowTheProjectExtensionRule) {
    const struct {
        const char* chosen;
        const char* written;
    } cases[] = {{"plant", "plant.szp"}, {"x.SZP", "x.SZP.szp"}, {"x.bl", "x.szp"}, {"y.szp", "y.szp"}};
    // One project is saved under every name. Each save must rename the document, retitle the
    // window, append the path to the end of the recent list and clear the modified flag.
    NewProject();
    for (const auto& c : cases) {
        SaveAs(Work(QString::fromLatin1(c.chosen)));
        const QString written = Work(QString::fromLatin1(c.written));
        EXPECT_TRUE(QFileInfo(written).isFile()) << c.chosen;
        EXPECT_EQ(Document().GetName(), QString::fromLatin1(c.written));
        EXPECT_EQ(Document().GetPath(), written);
        EXPECT_EQ(frame->windowTitle(), QString::fromLatin1(c.written));
        EXPECT_EQ(recent.last(), written);
        EXPECT_FALSE(Document().IsModified());
    }
    // The ".bl" replacement is case-sensitive too: "a.BL" keeps its extension and gains ".szp".
    EXPECT_EQ(ProjectCommands::ProjectFilePath(QStringLiteral("a.BL")), QStringLiteral("a.BL.szp"));
}

TEST_F(ProjectCommandsTest, FailedSaveKeepsNamePathModifiedFlagAndRecentList) {
    // A folder that is not there, and a folder where the file should go: neither can be written, even by root.
    const QString blocked = Work(QStringLiteral("plant.szp"));
    // The directory takes the name "plant.szp", so saving as "plant" fails because the path the
    // extension rule picks is already a folder.
    ASSERT_TRUE(QDir().mkdir(blocked));
    const QString targets[] = {Work(QStringLiteral("missing/plant")), Work(QStringLiteral("plant"))};
    NewProject();
    const QString name = Document().GetName();
    for (const QString& target : targets) {
        prompts.AnswerMessageBox(IDOK);
        SaveAs(target);
        // Message 930 names the path with ".szp" already appended, so the extension is added
        // before the write is tried.
        EXPECT_EQ(MessageTexts().last(), Text(930).arg(QDir::toNativeSeparators(target + ".szp")));
        EXPECT_EQ(Document().GetName(), name);
        // The project was never saved, so a failed save must not give it a path.
        EXPECT_TRUE(Document().GetPath().isEmpty());
        EXPECT_TRUE(Document().IsModified());
        EXPECT_EQ(frame->windowTitle(), name);
    }
    // No failed save may reach the recent list.
    EXPECT_TRUE(recent.isEmpty());
    EXPECT_TRUE(QFileInfo(blocked).isDir());
    EXPECT_TRUE(frame->IsProjectLoaded());
}

TEST_F(ProjectCommandsTest, SavedProjectReopensToTheSameBytes) {
    NewProject();
    SaveAs(Work(QStringLiteral("first")));
    // Closing a saved, unchanged project asks nothing, and the title falls back to the program
    // name.
    ASSERT_TRUE(frame->Router().Execute(kCloseProject));
    EXPECT_FALSE(frame->IsProjectLoaded());
    EXPECT_EQ(frame->windowTitle(), QStringLiteral("Brenlow"));

    ASSERT_TRUE(frame->OpenProjectFile(Work(QStringLiteral("first.szp"))));
    EXPECT_EQ(frame->windowTitle(), QStringLiteral("first.szp"));
    // Opening a project opens a window only for its first unit.
    EXPECT_EQ(frame->windows, QList<CLogicProg*>{Units().GetHead()});
    SaveAs(Work(QStringLiteral("second")));

    QFile first(Work(QStringLiteral("first.szp")));
    QFile second(Work(QStringLiteral("second.szp")));
    ASSERT_TRUE(first.open(QIODevice::ReadOnly) && second.open(QIODevice::ReadOnly));
    // Equal bytes show that loading and saving again loses and adds nothing.
    EXPECT_EQ(first.readAll(), second.readAll());
}

TEST_F(ProjectCommandsTest, SaveQuestionKeepsTheProjectUnlessItIsSaved) {
    // Yes, then Cancel in the file dialog of a never-saved project; and Cancel itself.
    const struct {
        const char* name;
        int answer;
    } cases[] = {{"yes, no file", IDYES}, {"cancel", IDCANCEL}};
    NewProject();
    for (const auto& c : cases) {
        prompts.AnswerMessageBox(c.answer);
        // The empty file name cancels the file dialog that Yes brings up for a never-saved
        // project.
        if (c.answer == IDYES)
            prompts.AnswerFileDialog(QString());
        EXPECT_TRUE(frame->Router().Execute(kCloseProject)) << c.name;
        EXPECT_TRUE(frame->IsProjectLoaded()) << c.name;
        EXPECT_TRUE(Document().IsModified()) << c.name;
        // Text 646 is the title of a project that has no file yet.
        EXPECT_EQ(frame->windowTitle(), Text(646)) << c.name;
    }
    // Each close attempt asks the save question (text 596) exactly once.
    EXPECT_EQ(MessageTexts(), (QStringList{Text(596), Text(596)}));
}

TEST_F(ProjectCommandsTest, OpeningAsksToSaveAndKeepsTheProjectOnCancel) {
    NewProject();
    SaveAs(Work(QStringLiteral("kept")));
    // Renaming the first unit and marking the document modified makes the next open ask whether to
    // save.
    Units().GetHead()->SetName(QStringLiteral("changed"));
    Document().SetModified();
    // Cancel keeps the changed project, and OpenProjectFile still reports true.
    prompts.AnswerMessageBox(IDCANCEL);

    // The user kept the project: nothing to remove from the recent list.
    EXPECT_TRUE(frame->OpenProjectFile(Work(QStringLiteral("kept.szp"))));
    EXPECT_EQ(Units().GetHead()->GetName(), QStringLiteral("changed"));

    // No discards the changes. OK then acknowledges the missing-file message 647, and the old
    // project stays unloaded even though the open failed.
    prompts.AnswerMessageBox(IDNO);
    prompts.AnswerMessageBox(IDOK);
    EXPECT_FALSE(frame->OpenProjectFile(Work(QStringLiteral("missing.szp"))));
    EXPECT_FALSE(frame->IsProjectLoaded());
    EXPECT_EQ(MessageTexts(), (QStringList{Text(596), Text(596), Text(647)}));
}

TEST_F(ProjectCommandsTest, SaveWithoutProjectWritesNothing) {
    // With no project, the generic save stays enabled, but the project save does not.
    EXPECT_TRUE(Enabled(kFileSave));
    EXPECT_FALSE(Enabled(kSaveProject));
    // The generic save without a project runs and shows no prompt.
    EXPECT_TRUE(frame->Router().Execute(kFileSave));
    EXPECT_TRUE(prompts.Shown().isEmpty());
}

TEST_F(ProjectCommandsTest, ProtectedMainUnitOpensOnlyWithItsPassword) {
    NewProject();
    CLogicProg* main = Units().GetHead();
    // A protected main unit keeps its window closed on open until its password is given.
    main->SetProtected(1);
    ASSERT_TRUE(main->SetPassword(QStringLiteral("abc")));
    SaveAs(Work(QStringLiteral("locked")));
    ASSERT_TRUE(frame->Router().Execute(kCloseProject));

    ASSERT_TRUE(frame->OpenProjectFile(Work(QStringLiteral("locked.szp"))));
    EXPECT_TRUE(frame->windows.isEmpty());
    // The project tree is rebuilt even though no unit window opened.
    EXPECT_GE(frame->treeRebuilds, 1);

    // Two password dialogs are queued: the first gets a wrong password, the second the right one.
    // Each fills the line edit named c1292 and clicks the button named c1.
    for (const char* password : {"wrong", "abc"}) {
        prompts.DriveDialog([password](QDialog& dialog) {
            dialog.findChild<QLineEdit*>(QStringLiteral("c1292"))->setText(QString::fromLatin1(password));
            dialog.findChild<QPushButton*>(QStringLiteral("c1"))->click();
        });
    }
    // OK acknowledges message 595, which follows the wrong password.
    prompts.AnswerMessageBox(IDOK);
    CLogicProg* reopened = Units().GetHead();
    EXPECT_NE(frame->OpenProgramUnit(reopened), nullptr);
    EXPECT_EQ(frame->windows, QList<CLogicProg*>{reopened});
    EXPECT_EQ(MessageTexts(), QStringList{Text(595)});

    // Open already: brought to the front without a question.
    EXPECT_NE(frame->OpenProgramUnit(reopened), nullptr);
    // A unit that is already open is only activated, so no dialog script is used up.
    EXPECT_EQ(frame->activated, QList<CLogicProg*>{reopened});

    ASSERT_TRUE(frame->Router().Execute(kCloseProject));
    // Cancel in the password dialog leaves the unit closed, and OpenProgramUnit returns null.
    prompts.AnswerDialog(IDCANCEL);
    ASSERT_TRUE(frame->OpenProjectFile(Work(QStringLiteral("locked.szp"))));
    EXPECT_EQ(frame->OpenProgramUnit(Units().GetHead()), nullptr);
}

TEST_F(ProjectCommandsTest, ListingsInAnyCaseImportAsIlText) {
    // Both spellings of the extension must be taken as IL listings.
    for (const char* name : {"prog.LST", "prog.lst"}) {
        const QString path = Work(QString::fromLatin1(name));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("LD X0\r\nOUT Y0\r\nEND");
        file.close();
        // After the first import the project is modified, so the second import asks the save
        // question first, and No discards it.
        if (frame->IsProjectLoaded())
            prompts.AnswerMessageBox(IDNO);
        prompts.AnswerFileDialog(path);
        prompts.AnswerDialog(IDOK);
        ASSERT_TRUE(frame->Router().Execute(kImportProject)) << name;
        EXPECT_TRUE(frame->IsProjectLoaded()) << name;
        EXPECT_TRUE(Document().IsModified()) << name;
        EXPECT_EQ(frame->windowTitle(), Text(646)) << name;
        EXPECT_EQ(frame->windows, QList<CLogicProg*>{Units().GetHead()}) << name;
    }
    // Only the second import asked to save, so the list holds one question.
    EXPECT_EQ(MessageTexts(), QStringList{Text(596)});
}

TEST_F(ProjectCommandsTest, ListingWithAnEmptyBranchImportsAsOnePathThatSavesAndReopens) {
    // After OUT, MPS and MPP open a branch with nothing in it: the rung is X0 then Y0.
    const QString path = Work(QStringLiteral("branch.lst"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("LD X0\r\nOUT Y0\r\nMPS\r\nMPP\r\n");
    file.close();
    prompts.AnswerFileDialog(path);
    prompts.AnswerDialog(IDOK);
    ASSERT_TRUE(frame->Router().Execute(kImportProject));
    ASSERT_TRUE(frame->IsProjectLoaded());

    SaveAs(Work(QStringLiteral("branch")));
    EXPECT_TRUE(MessageTexts().isEmpty());
    ASSERT_TRUE(frame->Router().Execute(kCloseProject));
    ASSERT_TRUE(frame->OpenProjectFile(Work(QStringLiteral("branch.szp"))));
    // The empty MPS/MPP branch must not add a second network or any extra path.
    ASSERT_EQ(Units().GetHead()->GetNetworkCount(), 1);
    QStringList elements;
    for (const CLadderNode* node : Units().GetHead()->GetNetworkAt(0)->GetDiagram().GetNodes()) {
        // Junction nodes carry no operand, so only elements are collected, each by its first
        // operand's text.
        if (!node->IsJunction())
            elements << node->GetOperands().GetHead()->GetText();
    }
    EXPECT_EQ(elements, (QStringList{"X0", "Y0"}));
}

TEST_F(ProjectCommandsTest, ListingTheProjectCouldNotStoreIsNotImported) {
    const QByteArray parallelPaths = "OR X1\r\n";
    const struct {
        const char* name;
        QByteArray text;
        qint64 size; // the file's size when larger than the text, as a hole
    } cases[] = {
        // More nodes than a network can store, fewer elements than the import refuses before it builds them.
        {"network of 66,000 nodes", "LD X0\r\n" + parallelPaths.repeated(22'000) + "OUT Y0\r\n", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = Work(QStringLiteral("large.lst"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(c.text);
        // A positive size stretches the file past its text without writing the rest.
        if (c.size > 0) {
            ASSERT_TRUE(file.resize(c.size));
        }
        file.close();
        prompts.AnswerFileDialog(path);
        prompts.AnswerDialog(IDOK);
        prompts.AnswerMessageBox(IDOK);
        ASSERT_TRUE(frame->Router().Execute(kImportProject));
        // Text 604 is the refusal. Afterwards neither a project nor a model is left.
        EXPECT_EQ(MessageTexts().last(), Text(604));
        EXPECT_FALSE(frame->IsProjectLoaded());
        EXPECT_EQ(Document().GetCurrentModel(), nullptr);
    }
}

// The import takes a listing as large as a project within the project-file limit can give, and refuses a larger
// one with the limit's own message, before reading it.
TEST_F(ProjectCommandsTest, ListingUpToTheLimitImportsAndALargerOneIsRefusedWithTheLimitNamed) {
    // 53 << 20 is 55,574,528 bytes, a limit of 53 MiB.
    constexpr qint64 kLimit = qint64(53) << 20;
    const QByteArray rung = "LD X0\r\nOUT Y0\r\n";
    // The oversized file comes first. Its refusal leaves no project, so the file at the limit
    // imports without a save question.
    for (const qint64 size : {kLimit + 1, kLimit}) {
        SCOPED_TRACE(size);
        // The file is a rung padded with spaces to exactly `size` bytes.
        prompts.AnswerFileDialog(WriteWork(QStringLiteral("large.lst"), rung + QByteArray(size - rung.size(), ' ')));
        prompts.AnswerDialog(IDOK);
        // The number of messages shown so far, so that only messages from this import are
        // compared.
        const qsizetype shown = MessageTexts().size();
        if (size > kLimit)
            prompts.AnswerMessageBox(IDOK);
        ASSERT_TRUE(frame->Router().Execute(kImportProject));
        if (size > kLimit) {
            // The refusal names the limit as 53, filled into text 934.
            EXPECT_EQ(MessageTexts().mid(shown), QStringList{Text(934).arg(53)});
            EXPECT_FALSE(frame->IsProjectLoaded());
            EXPECT_EQ(Document().GetCurrentModel(), nullptr);
        } else {
            EXPECT_EQ(MessageTexts().size(), shown);
            ASSERT_TRUE(frame->IsProjectLoaded());
            EXPECT_EQ(Units().GetHead()->GetNetworkCount(), 1);
        }
    }
}

TEST_F(ProjectCommandsTest, PmwProjectImportsThroughTheConverterLibrary) {
    const QString pmw = PmwImage().Program("00 24 00 C5 0F 00").WriteTo(work.path(), QStringLiteral("工程.pmw"));
    prompts.AnswerFileDialog(pmw);
    prompts.AnswerDialog(IDOK);

    ASSERT_TRUE(frame->Router().Execute(kImportProject));

    EXPECT_TRUE(frame->IsProjectLoaded());
    EXPECT_FALSE(Units().IsEmpty());
    EXPECT_TRUE(MessageTexts().isEmpty());
    // The converter's intermediate "tmp.il" in the program folder must be gone after the import.
    EXPECT_FALSE(QFileInfo::exists(QDir(folder.Path()).filePath(QStringLiteral("tmp.il"))));
}

TEST_F(ProjectCommandsTest, DamagedPmwProjectShowsTheConverterMessageThenOurs) {
    const QString pmw = PmwImage(3).Program("0F 00").WriteTo(work.path(), QStringLiteral("bad.PMW"));
    prompts.AnswerFileDialog(pmw);
    prompts.AnswerDialog(IDOK);
    prompts.AnswerMessageBox(IDOK);
    prompts.AnswerMessageBox(IDOK);

    ASSERT_TRUE(frame->Router().Execute(kImportProject));

    // The converter's own message comes first, then the program's text 605.
    EXPECT_EQ(MessageTexts(), (QStringList{QStringLiteral("数据格式错误(PLC类型)"), Text(605)}));
    EXPECT_FALSE(frame->IsProjectLoaded());
    EXPECT_EQ(Document().GetCurrentModel(), nullptr);
    EXPECT_TRUE(frame->windows.isEmpty());
}

TEST_F(ProjectCommandsTest, UserManualOpensThePdfBesideTheProgram) {
    UrlRecorder viewer;
    // Qt calls the slot by the name "Open", so file URLs reach the recorder instead of a viewer.
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &viewer, "Open");
    prompts.AnswerMessageBox(IDOK);
    ASSERT_TRUE(frame->Router().Execute(kUserManual));
    const QString manual = QDir(folder.Path()).filePath(QStringLiteral("doc/Tessaro软件使用手册.pdf"));
    // Without the PDF, message 931 names its expected path and nothing is opened.
    EXPECT_EQ(MessageTexts(), QStringList{Text(931).arg(QDir::toNativeSeparators(manual))});
    EXPECT_TRUE(viewer.opened.isEmpty());

    ASSERT_TRUE(QDir(folder.Path()).mkdir(QStringLiteral("doc")));
    // The file only has to exist; the four bytes are never parsed.
    folder.WriteFile(QStringLiteral("doc/Tessaro软件使用手册.pdf"), "%PDF");
    ASSERT_TRUE(frame->Router().Execute(kUserManual));
    // The handler is removed before `viewer`, the local it points to, goes out of scope.
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    EXPECT_EQ(viewer.opened, QList<QUrl>{QUrl::fromLocalFile(manual)});
}

TEST_F(ProjectCommandsTest, ChangingCommandsAreGreyedWhileABuildRuns) {
    NewProject();
    const unsigned changing[] = {kNewProject,    kOpenProject,   kCloseProject,    kSaveProject,
                                 kSaveProjectAs, kImportProject, kProjectSettings, kFileSave};
    for (const unsigned id : changing)
        EXPECT_TRUE(Enabled(id)) << id;
    // A running build greys every command that would change or replace the project.
    Document().SetBuildRunning(true);
    for (const unsigned id : changing)
        EXPECT_FALSE(Enabled(id)) << id;
    // The manual changes nothing, so it stays enabled during a build.
    EXPECT_TRUE(Enabled(kUserManual));
    // Closing the window asks to close the project, which waits for the build.
    prompts.AnswerMessageBox(IDOK);
    // CloseProject refuses with message 933 while the build runs.
    EXPECT_FALSE(frame->CloseProject());
    EXPECT_EQ(MessageTexts(), QStringList{Text(933)});
    // The build flag is cleared again before the fixture tears the frame down.
    Document().SetBuildRunning(false);
}

TEST(MainProgramLinkTest, ConverterLibraryIsLoadedWithTheProgram) {
    QProcess readelf;
    // `readelf -d` prints the program's dynamic section, where each needed library appears in
    // brackets.
    readelf.start(QStringLiteral("readelf"),
                  {QStringLiteral("-d"), TestPaths::BuiltProgram(u"/Tessaro")});
    ASSERT_TRUE(readelf.waitForFinished(60000));
    // The converter library must be among the libraries the program is linked against.
    EXPECT_TRUE(readelf.readAllStandardOutput().contains("[libHarnox.so]"));
}

} // namespace

#include "ProjectCommandsTest.moc"
#include "tests/support/TestPaths.h"
