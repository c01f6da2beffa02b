/*
 * Drives C code editors through real keys and command ids: opening files and instruction
 * skeletons, modified flags and titles, committing text to a file's source bytes, read-only views
 * of bytes the codec cannot read, named undo steps, go-to-line, bookmarks kept while an editor is
 * closed, and closing frames with no document or a deleted object. Each view is opened through the
 * fixture, so beeps are counted and frames live in the fixture's MDI area.
 */
#include "codegen/GenerateSkeleton.h"
#include "tests/codegen/UserInstFixtures.h"
#include "tests/codegen/ui/CodeEditorFixture.h"

#include <QFile>
#include <QTemporaryDir>

using namespace UserInstFixtures;

namespace {

// Command ids sent to a view through Command or as update messages; the view must handle each of
// these numbers.
constexpr unsigned kToggleBookmark = 34517;
constexpr unsigned kDeleteAllBookmarks = 34502;
constexpr unsigned kNextBookmark = 34518;
constexpr unsigned kGotoLine = 33002;
constexpr unsigned kIndent = 34503;
constexpr unsigned kOutdent = 34504;
constexpr unsigned kCut = 57635;
constexpr unsigned kPaste = 57637;
constexpr unsigned kUndo = 57643;
constexpr unsigned kRedo = 57644;
constexpr unsigned kFileClose = 57602;

class CodeEditorTest : public CodeEditorFixture {};

} // namespace

TEST_F(CodeEditorTest, OpensFilesWithTheirTextsAndInstructionsWithTheirSkeleton) {
    CCodeView& userC = Open(File("USER.C"));
    EXPECT_EQ(userC.GetEditCtrl().text(), SourceText(File("USER.C")));
    EXPECT_EQ(FrameOf(userC).windowTitle(), QStringLiteral("USER.C"));
    // A second open of the same file returns the view already open, not a new one.
    EXPECT_EQ(editors.Open(File("USER.C")), &userC);

    EXPECT_TRUE(Open(AddFile("extra.c")).GetEditCtrl().text().isEmpty());

    auto ramp = MakeInst(QStringLiteral("Ramp"), 2001);
    AddPara(*ramp, 1, 16, CUserInstPara::InputOutput);
    CCodeView& source = Open(*ramp);
    // An instruction opens with the skeleton generated for it, and opening it marks neither its
    // document nor the project modified.
    EXPECT_EQ(source.GetEditCtrl().text(), GenerateSkeleton(*ramp));
    EXPECT_FALSE(source.GetDocument().IsModified());
    EXPECT_FALSE(project.document.IsModified());
}

TEST_F(CodeEditorTest, TypingMarksTitleAndProjectAndUndoingEverythingClearsOnlyTheDocument) {
    CCodeView& view = Open(File("USER.C"));
    Type(view, QStringLiteral("xy"));
    EXPECT_TRUE(view.GetDocument().IsModified());
    EXPECT_EQ(FrameOf(view).windowTitle(), QStringLiteral("USER.C *"));
    EXPECT_TRUE(project.document.IsModified());

    // Undoing the only typing step returns the document to unmodified and drops the title's star,
    // but the project stays modified once it was marked.
    EXPECT_TRUE(Command(view, kUndo));
    EXPECT_FALSE(view.GetDocument().IsModified());
    EXPECT_EQ(FrameOf(view).windowTitle(), QStringLiteral("USER.C"));
    EXPECT_TRUE(project.document.IsModified());
}

TEST_F(CodeEditorTest, TypedChineseCommitsToItsGbkBytesOnClose) {
    CCodeProg& file = AddFile("motor.c");
    CCodeView& view = Open(file);
    // Non-ASCII characters go in as input-method commits, the way a keyboard with an input method
    // sends them.
    Type(view, QStringLiteral("// 启动电机"));
    QTest::keyClick(&view.GetEditCtrl(), Qt::Key_Return);
    // Cleared so the check after closing shows that the commit on close marks the project modified
    // again.
    project.document.SetModified(false);

    ASSERT_TRUE(Command(view, kFileClose));
    // Closing commits the editor text to the file as encoded bytes, compared here byte for byte,
    // and removes the editor from the set.
    EXPECT_EQ(file.Source().Bytes(), QByteArray::fromHex("2f2f20c6f4b6afb5e7bbfa0a"));
    EXPECT_TRUE(project.document.IsModified());
    EXPECT_EQ(editors.FindEditor(&file), nullptr);
}

TEST_F(CodeEditorTest, ATextWhoseBytesAreNoGbkOpensReadOnlyAndKeepsThem) {
    CCodeProg& file = AddFile("odd.c");
    const QByteArray bytes("int a;\x81\x30 /* \xff */\r\n", 16);
    file.Source().SetBytes(bytes);
    CCodeView& view = Open(file);
    // Bytes the codec cannot read open the view read-only, so the stored bytes are never replaced
    // by a decoded text.
    EXPECT_TRUE(view.KeepsBytesReadOnly());
    EXPECT_TRUE(view.GetEditCtrl().isReadOnly());
    const QString shown = view.GetEditCtrl().text();

    // A key in the read-only view changes nothing and beeps.
    Type(view, QStringLiteral("x"));
    EXPECT_EQ(view.GetEditCtrl().text(), shown);
    EXPECT_GE(beeps, 1);
    FrameOf(view).close();
    EXPECT_EQ(file.Source().Bytes(), bytes);
}

TEST_F(CodeEditorTest, UndoStepsAreNamedByTheirKindAndUndoneInOrder) {
    CCodeView& view = Open(AddFile("steps.c"));
    CCustomEditCtrl& edit = view.GetEditCtrl();
    // Trace: typing gives abc, Backspace gives ab, select all and cut empties it, and two pastes
    // give abab; the undo names list the newest step first.
    Type(view, QStringLiteral("abc"));
    QTest::keyClick(&edit, Qt::Key_Backspace);
    QTest::keyClick(&edit, Qt::Key_A, Qt::ControlModifier);
    ASSERT_TRUE(Command(view, kCut));
    ASSERT_TRUE(Command(view, kPaste));
    ASSERT_TRUE(Command(view, kPaste));
    EXPECT_EQ(view.GetUndoNames(), (QStringList{"Paste", "Paste", "Cut", "Backspace", "Typing"}));
    EXPECT_EQ(edit.text(), QStringLiteral("abab"));

    // Three undos take back both pastes and the cut, leaving ab, and the redo list holds those
    // steps oldest first.
    UndoRedoCodeView(view, kUndo, 3);
    EXPECT_EQ(edit.text(), QStringLiteral("ab"));
    EXPECT_EQ(view.GetUndoNames(), (QStringList{"Backspace", "Typing"}));
    EXPECT_EQ(view.GetRedoNames(), (QStringList{"Cut", "Paste", "Paste"}));
    EXPECT_EQ(beeps, 0);

    // Only three steps can be redone, so the surplus redo requests end in one beep.
    UndoRedoCodeView(view, kRedo, 5);
    EXPECT_EQ(edit.text(), QStringLiteral("abab"));
    EXPECT_EQ(beeps, 1);
    // New typing after undos empties the redo list.
    Type(view, QStringLiteral("z"));
    EXPECT_TRUE(view.GetRedoNames().isEmpty());

    QTest::keyClick(&edit, Qt::Key_A, Qt::ControlModifier);
    // Indent on the whole selection puts a tab before the line and outdent removes it; both steps
    // are named Indent.
    ASSERT_TRUE(Command(view, kIndent));
    EXPECT_EQ(edit.text(), QStringLiteral("\tababz"));
    ASSERT_TRUE(Command(view, kOutdent));
    EXPECT_EQ(edit.text(), QStringLiteral("ababz"));
    EXPECT_EQ(view.GetUndoNames().mid(0, 3), (QStringList{"Indent", "Indent", "Typing"}));
}

TEST_F(CodeEditorTest, GoToLineTakesOnlyAnInteger) {
    CCodeView& view = Open(File("USER.C"));
    m_prompts.DriveDialog([this](QDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("跳到"));
        auto* edit = Control<QLineEdit>(dialog, 1251);
        EXPECT_EQ(edit->text(), QStringLiteral("1"));
        // Queued before the click so the integer warning closes at once and the dialog stays open
        // for the next entry.
        m_prompts.AnswerMessageBox(IDOK);
        edit->clear();
        QTest::keyClicks(edit, QStringLiteral("abc"));
        Click(dialog, IDOK);
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(LastMessage(), QStringLiteral("请输入一个整数。"));
        edit->clear();
        QTest::keyClicks(edit, QStringLiteral("4"));
        Click(dialog, IDOK);
    });
    ASSERT_TRUE(Command(view, kGotoLine));
    int line = 0;
    int index = 0;
    view.GetEditCtrl().getCursorPosition(&line, &index);
    EXPECT_EQ(line, 3);
    EXPECT_EQ(index, 0);
}

TEST_F(CodeEditorTest, BookmarksStayWithTheFileWhileItsEditorIsClosedButNotInTheProjectFile) {
    CCodeView& view = Open(File("USER.C"));
    view.GoToLine(3);
    ASSERT_TRUE(Command(view, kToggleBookmark));
    view.GoToLine(6);
    ASSERT_TRUE(Command(view, kToggleBookmark));
    CCmdUI clearAll(kDeleteAllBookmarks);
    view.OnCmdMsg(kDeleteAllBookmarks, CmdMsg::Update, &clearAll);
    EXPECT_TRUE(clearAll.IsEnabled());
    ASSERT_TRUE(Command(view, kNextBookmark));
    int line = 0;
    int index = 0;
    view.GetEditCtrl().getCursorPosition(&line, &index);
    EXPECT_EQ(line, 2);
    // Closing the editor moves its markers into the file's saved markers.
    FrameOf(view).close();
    const std::vector<EditorMarker> kept{{2, 1}, {5, 1}};
    EXPECT_EQ(File("USER.C").Source().SavedMarkers(), kept);

    CCodeView& reopened = Open(File("USER.C"));
    // Reopening hands the saved markers back to the editor and clears them from the file.
    EXPECT_EQ(reopened.GetEditCtrl().Markers(), kept);
    EXPECT_TRUE(File("USER.C").Source().SavedMarkers().empty());
    FrameOf(reopened).close();

    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("p.szp"));
    // The project is written and read back into a second manager, made current while it reads; the
    // file read back carries no markers.
    ASSERT_TRUE(project.document.WriteProjectFile(path));
    CProjectManager reread;
    reread.SetExtension(std::make_unique<CodeProjectExtension>(reread));
    const ProjectManagerScope current(&reread);
    ASSERT_TRUE(reread.ReadProjectFile(path));
    auto& code = static_cast<CodeProjectExtension&>(*reread.GetExtension());
    EXPECT_TRUE(code.GetUserCode().CodeProgs().FindByName(QStringLiteral("USER.C"))->Source().SavedMarkers().empty());
}

TEST_F(CodeEditorTest, AFrameWithoutADocumentCloses) {
    QPointer<CCodeFrame> frame = new CCodeFrame;
    area.addSubWindow(frame);
    frame->show();
    EXPECT_EQ(frame->GetActiveDocument(), nullptr);
    EXPECT_TRUE(frame->close());
    // Runs the pending deferred deletion, so the guarded pointer shows the frame was deleted.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(frame.isNull());
}

TEST_F(CodeEditorTest, CommittingBeforeAProjectWriteLeavesTheEditorSaved) {
    CCodeProg& file = AddFile("saved.c");
    CCodeView& view = Open(file);
    Type(view, QStringLiteral("int x;"));
    EXPECT_TRUE(editors.AnyModified());
    // Committing all editors writes the text to the source and leaves the editor unmodified with a
    // plain title.
    editors.CommitAll();
    EXPECT_EQ(file.Source().Bytes(), QByteArray("int x;"));
    EXPECT_FALSE(view.GetDocument().IsModified());
    EXPECT_EQ(FrameOf(view).windowTitle(), QStringLiteral("saved.c"));
    EXPECT_FALSE(editors.AnyModified());
}

TEST_F(CodeEditorTest, EditorsOfADeletedObjectCloseWithoutTouchingIt) {
    CCodeProg& file = AddFile("gone.c");
    CCodeView& view = Open(file);
    Type(view, QStringLiteral("x"));
    const QPointer<QMdiSubWindow> frame = &FrameOf(view);
    // With true the editors close without committing, so the typed x never reaches the file's
    // bytes.
    editors.CloseEditors(&file, true);
    EXPECT_EQ(editors.FindEditor(&file), nullptr);
    EXPECT_TRUE(file.Source().Bytes().isEmpty());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(frame.isNull());
}
