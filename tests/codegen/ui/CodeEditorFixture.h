/*
 * Opens C code editors for objects of a new project inside a shown MDI area. Open goes through the
 * shared editor set, whose callback adds each new frame to the area, then hooks the edit control's
 * beep and link opening so tests can count beeps and read the opened links. Static helpers reach a
 * view's frame, type into it, send it command ids, read a file's source bytes as text and find the
 * on-screen point of a text position.
 */
#pragma once
#include "codegen/ui/CCodeDoc.h"
#include "codegen/ui/CCodeFrame.h"
#include "codegen/ui/CCodeView.h"
#include "codegen/ui/CCustomEditCtrl.h"
#include "codegen/ui/CodeEditorSet.h"
#include "platform/TextCodec.h"
#include "tests/codegen/ui/UserCodeDialogTest.h"

#include <QMdiArea>

// C code editors of a new project in an MDI area, with a counted beep and recorded links.
class CodeEditorFixture : public UserCodeDialogTest {
protected:
    // The base set-up runs first, and the area is sized and shown before any editor opens, so
    // frames the editor set adds later appear in a visible window.
    void SetUp() override {
        UserCodeDialogTest::SetUp();
        area.resize(900, 600);
        area.show();
    }

    // Returns the view the editor set gives for the object; opening an object that already has an
    // editor hands back that same view. Each call installs the beep counter and the URL recorder
    // on the view's edit control.
    CCodeView& Open(CObject& object) {
        CCodeView* view = editors.Open(object);
        EXPECT_NE(view, nullptr);
        view->GetEditCtrl().SetBeep([this] { ++beeps; });
        view->GetEditCtrl().SetUrlOpener([this](const QUrl& url) { openedUrls << url.toString(); });
        return *view;
    }
    // The lookup result is dereferenced directly, so the name must already exist among the
    // project's files.
    CCodeProg& File(const char* name) { return *project.Files().FindByName(QString::fromLatin1(name)); }
    // A new, empty user C file, as the add-file command makes it.
    CCodeProg& AddFile(const char* name) {
        // The new file starts with an empty source, so its editor opens with no text.
        CCodeProg* prog = project.Files().NewCodeProg(nullptr);
        prog->SetName(QString::fromLatin1(name));
        prog->InitSource(QString());
        return *prog;
    }
    // Takes the view's parent widget as its frame window without a check, so the view must sit
    // directly in the sub-window the editor set created.
    static QMdiSubWindow& FrameOf(CCodeView& view) { return *static_cast<QMdiSubWindow*>(view.parentWidget()); }
    static void Type(CCodeView& view, const QString& text) { TypeText(&view.GetEditCtrl(), text); }
    // Sends the id as a command message with no update object; the result tells whether the view
    // handled it.
    static bool Command(CCodeView& view, unsigned id) { return view.OnCmdMsg(id, CmdMsg::Command, nullptr); }
    // Decodes the stored bytes with the OEM codec, giving the text an editor shows for a file it
    // can decode.
    static QString SourceText(const CCodeProg& prog) { return TextCodec::FromOem(prog.Source().Bytes()); }
    // The point of a text position inside the edit control's viewport.
    static QPoint PointOf(CCustomEditCtrl& edit, int position) {
        // Scintilla gives a character's left edge and its line's top; the small offsets move the
        // point into the character so a click there lands on it.
        return {int(edit.SendScintilla(QsciScintillaBase::SCI_POINTXFROMPOSITION, 0UL, long(position))) + 2,
                int(edit.SendScintilla(QsciScintillaBase::SCI_POINTYFROMPOSITION, 0UL, long(position))) + 4};
    }

    QMdiArea area;
    // Declared after the area so the area exists when the callback adds a frame to it; each new
    // frame becomes a sub-window and is shown.
    CodeEditorSet editors{m_resources, [this](CCodeFrame& frame) {
                              area.addSubWindow(&frame);
                              frame.show();
                          }};
    // Counted by the beep hook Open installs; tests compare it after steps that must or must not
    // beep.
    int beeps = 0;
    QStringList openedUrls;
};
