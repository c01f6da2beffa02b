/*
 * Tests the C editor's aids in a live edit control. These are completion lists for scope text,
 * call tips for system words, red braces for the innermost outline block, link opening, keyword
 * colours, the find command and the right-click menu. The fixture opens a file's source in a
 * CCodeView and focuses its Scintilla-based control. Tests drive it with simulated keys, mouse
 * moves, clicks and context-menu events. Dialogs and message boxes are answered through m_prompts,
 * and opened links are collected in openedUrls. ScopeBeforeCaret and ListForScope are also checked
 * directly, without an editor.
 */
#include "codegen/ui/CodeEditorAids.h"
#include "codegen/ui/CodeLexer.h"
#include "platform/ProgramFolder.h"
#include "tests/codegen/ui/CodeEditorFixture.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QFile>
#include <QInputDialog>
#include <QMenu>
#include <QTemporaryDir>

namespace {

// The command id that the view handles as Find.
constexpr unsigned kFind = 57636;

class CodeEditorAidsTest : public CodeEditorFixture {
protected:
    // An editor showing the text, with the caret at the end.
    CCodeView& OpenWith(const char* name, const QByteArray& text) {
        // The text is set before the view opens so the view shows it.
        CCodeProg& file = AddFile(name);
        file.Source().SetBytes(text);
        CCodeView& view = Open(file);
        // Focus is needed for typed keys and clicks to reach the control.
        view.GetEditCtrl().setFocus();
        return view;
    }
    // Returns the byte offset of the first match in the UTF-8 text, the unit Scintilla positions
    // use, or -1 when the text is absent.
    static int PositionOf(CCustomEditCtrl& edit, const char* text) { return int(edit.text().toUtf8().indexOf(text)); }
    // Sends a move with no buttons held, so hover handling such as dwell tips and link detection
    // can react. The global point is mapped from the viewport.
    static void MoveMouse(CCustomEditCtrl& edit, const QPoint& point) {
        QMouseEvent move(QEvent::MouseMove, point, edit.viewport()->mapToGlobal(point), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(edit.viewport(), &move);
    }
    static bool CallTipShown(CCustomEditCtrl& edit) {
        // Scintilla answers nonzero while a call tip is active.
        return edit.SendScintilla(QsciScintillaBase::SCI_CALLTIPACTIVE) != 0;
    }
};

} // namespace

// The scope is the chain of identifiers joined by ".", "->" or "::" that ends at the caret,
// separators included. A separator after a delimiter gives "", as does text that ends without one.
TEST(CodeEditorScopeTest, TheScopeIsTheChainOfIdentifiersBeforeTheCaret) {
    const QString delimiters = QStringLiteral(" \t\n,;:.()[]{}=+-*/%!~^|?\"'<>&");
    const struct {
        const char* text;
        const char* scope;
    } cases[] = {
        {"x = set.", "set."},
        {"f(this->m_lf.", "this->m_lf."},
        {"  pMyClass->m_lf.", "pMyClass->m_lf."},
        {"CMyClass::", "CMyClass::"},
        {"a.b->c::", "a.b->c::"},
        {"x = .", ""},
        {"set", ""},
        {"x->", "x->"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CodeEditorAids::ScopeBeforeCaret(QString::fromLatin1(c.text), delimiters),
                  QString::fromLatin1(c.scope))
            << c.text;
    // "pMyClass." maps to the same list as "pMyClass->", while an unknown scope has no list.
    EXPECT_EQ(CodeEditorAids::ListForScope(QStringLiteral("pMyClass.")),
              CodeEditorAids::ScopeEntries(QStringLiteral("pMyClass->")));
    EXPECT_EQ(CodeEditorAids::ListForScope(QStringLiteral("other.")), nullptr);
}

TEST_F(CodeEditorAidsTest, ScopeTextsOfferTheirNames) {
    CCodeView& view = OpenWith("lists.c", QByteArray());
    CCustomEditCtrl& edit = view.GetEditCtrl();
    // Typing the scope text opens the completion list without any further key.
    Type(view, QStringLiteral("this->m_lf."));
    EXPECT_NE(edit.SendScintilla(QsciScintillaBase::SCI_AUTOCACTIVE), 0);
    ASSERT_EQ(edit.ShownList().size(), 14);
    // Entries end in "?" and an image number, the form Scintilla uses in completion lists.
    EXPECT_EQ(edit.ShownList().front(), QStringLiteral("lfHeight?7"));
    EXPECT_EQ(edit.ShownList().back(), QStringLiteral("lfFaceName?7"));
    QTest::keyClick(&edit, Qt::Key_Escape);

    // Starts a new line after Escape closed the list, so the next scope is typed fresh.
    QTest::keyClick(&edit, Qt::Key_Return);
    Type(view, QStringLiteral("set."));
    EXPECT_EQ(edit.ShownList(), (QStringList{"X?3", "Y?3", "M?3"}));
    // Down then Return picks the second entry, Y, which is inserted after "set.".
    QTest::keyClick(&edit, Qt::Key_Down);
    QTest::keyClick(&edit, Qt::Key_Return);
    EXPECT_TRUE(edit.text().endsWith(QStringLiteral("set.Y"))) << edit.text().toStdString();
}

TEST_F(CodeEditorAidsTest, RestingOnASystemWordShowsItsDescription) {
    CCodeView& view = OpenWith("tips.c", "int a = GET_X(1) + other(2);\n");
    CCustomEditCtrl& edit = view.GetEditCtrl();
    // Known system words give their description; any other name gives an empty string.
    EXPECT_EQ(edit.OnGetTipText(QStringLiteral("GET_X")), QStringLiteral("读X位"));
    EXPECT_EQ(edit.OnGetTipText(QStringLiteral("MacroEntry")), QStringLiteral("用户自定义指令函数入口，不可修改！"));
    EXPECT_TRUE(edit.OnGetTipText(QStringLiteral("other")).isEmpty());

    // Resting the mouse one character inside GET_X should raise its tip; events are processed
    // until the tip is active.
    MoveMouse(edit, PointOf(edit, PositionOf(edit, "GET_X") + 1));
    EXPECT_TRUE(ProcessEventsUntil([&] { return CallTipShown(edit); }));
}

TEST_F(CodeEditorAidsTest, TheInnermostBlockAroundTheCaretHasRedBraces) {
    // The "}" inside the comment must not count as a brace, and the one-line "{ c(); }" is not an
    // outline block.
    const QByteArray text = "void f()\n{\n  if (a)\n  {\n    b(); // }\n  }\n  { c(); }\n}\n";
    CCodeView& view = OpenWith("braces.c", text);
    CCustomEditCtrl& edit = view.GetEditCtrl();
    const int outerOpen = int(text.indexOf('{'));
    const int innerOpen = int(text.indexOf('{', outerOpen + 1));
    // "  }\n" first occurs at the inner block's end, and the 2 skips its indent to land on the
    // brace.
    const int innerClose = int(text.indexOf("  }\n") + 2);
    const int outerClose = int(text.lastIndexOf('}'));

    QTest::mouseClick(edit.viewport(), Qt::LeftButton, {}, PointOf(edit, PositionOf(edit, "b();")));
    EXPECT_EQ(edit.HighlightedBraces(), std::make_pair(innerOpen, innerClose));
    // A block on one line is no outline block: the one around it counts.
    QTest::mouseClick(edit.viewport(), Qt::LeftButton, {}, PointOf(edit, PositionOf(edit, "c();")));
    EXPECT_EQ(edit.HighlightedBraces(), std::make_pair(outerOpen, outerClose));
    QTest::mouseClick(edit.viewport(), Qt::LeftButton, {}, PointOf(edit, PositionOf(edit, "f()")));
    // Outside any block, both positions are -1.
    EXPECT_EQ(edit.HighlightedBraces(), std::make_pair(-1, -1));
}

// A plain click on the web link and a Ctrl-click on the file link both open nothing. Only the
// Ctrl-click on the http link is recorded.
TEST_F(CodeEditorAidsTest, OnlyWebLinksOpen) {
    CCodeView& view = OpenWith("links.c", "// see http://example.com/a and file:///etc/passwd\n");
    CCustomEditCtrl& edit = view.GetEditCtrl();
    const auto click = [&](const char* at, Qt::KeyboardModifiers modifiers) {
        // Aims three bytes into the word so the point lies on the link text.
        const QPoint point = PointOf(edit, PositionOf(edit, at) + 3);
        MoveMouse(edit, point);
        QTest::mouseClick(edit.viewport(), Qt::LeftButton, modifiers, point);
    };
    click("http", Qt::NoModifier);
    click("file", Qt::ControlModifier);
    EXPECT_TRUE(openedUrls.isEmpty());
    click("http", Qt::ControlModifier);
    EXPECT_EQ(openedUrls, QStringList{"http://example.com/a"});
}

TEST_F(CodeEditorAidsTest, ColoursComeFromTheSettingsAndACEditXmlBesideTheProgram) {
    // The keyword colour as the lexer has it, and whether the word "void" is drawn in it.
    const auto keywordColour = [&](const char* name) {
        CCodeView& view = OpenWith(name, "void f(void) { GET_X(1); }\n");
        CCustomEditCtrl& edit = view.GetEditCtrl();
        auto* lexer = qobject_cast<CodeLexer*>(edit.lexer());
        EXPECT_NE(lexer, nullptr);
        if (!lexer)
            return QColor();
        // Position 0 is "void" and must be styled as a keyword. GET_X must use the second keyword
        // set.
        EXPECT_EQ(edit.SendScintilla(QsciScintillaBase::SCI_GETSTYLEAT, 0UL), QsciLexerCPP::Keyword);
        EXPECT_EQ(edit.SendScintilla(QsciScintillaBase::SCI_GETSTYLEAT,
                                     static_cast<unsigned long>(PositionOf(edit, "GET_X"))),
                  QsciLexerCPP::KeywordSet2);
        const QColor colour = lexer->color(QsciLexerCPP::Keyword);
        const QImage shot = edit.viewport()->grab().toImage();
        const QPoint start = PointOf(edit, 0);
        const QPoint end = PointOf(edit, 4);
        bool drawn = false;
        // Searches a small box around the first four characters for any pixel within 40 of the
        // keyword colour in every channel, so anti-aliased glyph edges still match.
        for (int y = start.y() - 4; y < start.y() + 12 && !drawn; ++y) {
            for (int x = start.x() - 2; x < end.x() && !drawn; ++x) {
                const QColor pixel = shot.pixelColor(x, y);
                drawn = std::abs(pixel.red() - colour.red()) < 40 && std::abs(pixel.green() - colour.green()) < 40 &&
                        std::abs(pixel.blue() - colour.blue()) < 40;
            }
        }
        EXPECT_TRUE(drawn) << name;
        EXPECT_EQ(lexer->color(QsciLexerCPP::KeywordSet2), QColor(0x88, 0x00, 0x00)) << name;
        return colour;
    };
    // With only the settings, the keyword colour is 0000ff.
    EXPECT_EQ(keywordColour("library.c"), QColor(0x00, 0x00, 0xff));

    QTemporaryDir folder;
    QFile own(folder.filePath(QStringLiteral("c-edit.xml")));
    ASSERT_TRUE(own.open(QIODevice::WriteOnly));
    own.write("<SETTINGS><COLOR_DATA>"
              "<KEYWORDS color=\"ff8000\" caseSensitive=\"true\">void int</KEYWORDS>"
              "<KEYWORDS color=\"880000\" caseSensitive=\"true\">GET_X</KEYWORDS>"
              "</COLOR_DATA></SETTINGS>");
    own.close();
    // The program folder points at the temporary folder while this lives. The new file therefore
    // reads the c-edit.xml written there, and its ff8000 becomes the keyword colour.
    const ProgramFolder::ScopedOverride beside(folder.path());
    EXPECT_EQ(keywordColour("own.c"), QColor(0xff, 0x80, 0x00));
}

TEST_F(CodeEditorAidsTest, FindSaysWhenTheTextIsNotThere) {
    CCodeView& view = OpenWith("find.c", "int speed;\nint torque;\n");
    const auto find = [&](const char* text) {
        // The driver fills the find box and presses Return; the caret starts at the top of the
        // text.
        m_prompts.DriveDialog([text](QDialog& dialog) {
            EXPECT_EQ(dialog.windowTitle(), QStringLiteral("查找"));
            auto* edit = dialog.findChild<QLineEdit*>();
            ASSERT_NE(edit, nullptr);
            edit->clear();
            QTest::keyClicks(edit, QString::fromLatin1(text));
            QTest::keyClick(edit, Qt::Key_Return);
        });
        // Returns whether the view handled the command, which is true even when the text is not
        // found.
        return view.OnCmdMsg(kFind, CmdMsg::Command, nullptr);
    };
    view.GetEditCtrl().setCursorPosition(0, 0);
    ASSERT_TRUE(find("torque"));
    EXPECT_EQ(view.GetEditCtrl().selectedText(), QStringLiteral("torque"));

    // The next search finds nothing, so a message box is expected and answered with OK.
    m_prompts.AnswerMessageBox(IDOK);
    ASSERT_TRUE(find("power"));
    EXPECT_EQ(LastMessage(), QStringLiteral("未找到字符串：power"));
}

TEST_F(CodeEditorAidsTest, ARightClickShowsTheMenuOrPutsTheCaretAtTheLineStart) {
    CCodeView& view = OpenWith("menu.c", "int a;\nint b;\nint c;\n");
    CCustomEditCtrl& edit = view.GetEditCtrl();
    const auto rightClick = [&](const QPoint& point) {
        QContextMenuEvent event(QContextMenuEvent::Mouse, point, edit.viewport()->mapToGlobal(point));
        QApplication::sendEvent(edit.viewport(), &event);
    };
    edit.setCursorPosition(0, 3);
    rightClick(QPoint(5, PointOf(edit, PositionOf(edit, "int c")).y()));
    int line = 0;
    int index = 0;
    edit.getCursorPosition(&line, &index);
    EXPECT_EQ(std::make_pair(line, index), std::make_pair(2, 0));
    EXPECT_EQ(view.findChild<QMenu*>(), nullptr);

    rightClick(PointOf(edit, PositionOf(edit, "int b")));
    auto* menu = view.findChild<QMenu*>();
    ASSERT_NE(menu, nullptr);
    QList<unsigned> ids;
    for (QAction* action : menu->actions())
        ids << action->data().toUInt();
    // The menu's command ids in order. The first is disabled here, and triggering the fourth
    // selects the whole text.
    EXPECT_EQ(ids, (QList<unsigned>{57635, 57634, 57637, 57642, 33002}));
    EXPECT_FALSE(menu->actions().front()->isEnabled());
    menu->actions()[3]->trigger();
    EXPECT_EQ(edit.selectedText(), edit.text());
    // Closes the menu so it does not stay open after the test.
    menu->close();
}
