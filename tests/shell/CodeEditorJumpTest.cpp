// A compiler line double-clicked in the output window opens the C code editor at its line, in a test frame
// with an MDI area beside the output bar.
#include "codegen/CodeProjectExtension.h"
#include "codegen/ui/CCodeFrame.h"
#include "codegen/ui/CCodeView.h"
#include "codegen/ui/CCustomEditCtrl.h"
#include "codegen/ui/CodeEditorSet.h"
#include "platform/widgets/ResourceLibrary.h"
#include "platform/TextMeasurerFixed.h"
#include "project/CProjectManager.h"
#include "project/ProjectAccess.h"
#include "shell/COutputList.h"
#include "shell/COutputViewBar.h"
#include "shell/CodeEditorJumps.h"
#include "tests/shell/ShellTestFolder.h"
#include "tests/support/EventLoop.h"

#include <QMainWindow>
#include <QMdiArea>
#include <QTest>
#include <gtest/gtest.h>

// Builds only what the jump needs: a document with one user C file, an output bar, an MDI area,
// and an editor set that puts each opened editor into that area.
TEST(CodeEditorJumpTest, ACompilerLineOpensTheEditorAtItsLineWithTheFocus) {
    ShellTestFolder folder;
    folder.AddPelmira();
    ResourceLibrary resources;
    ASSERT_TRUE(resources.Load(QStringLiteral("Pelmira"))) << resources.ErrorString().toStdString();
    CProjectManager document;
    document.SetExtension(std::make_unique<CodeProjectExtension>(document));
    // The cast holds because the extension was set just above.
    auto& code = static_cast<CodeProjectExtension&>(*document.GetExtension()).GetUserCode();
    CCodeProg* userC = code.CodeProgs().NewCodeProg(nullptr);
    userC->SetName(QStringLiteral("USER.C"));
    userC->Source().SetBytes("int a;\nint b;\nint c;\nint d;\n");
    const ProjectManagerScope current(&document);

    QMainWindow frame;
    frame.resize(800, 600);
    auto* area = new QMdiArea(&frame);
    frame.setCentralWidget(area);
    // A fixed text measurer of 7 by 12 makes the list's layout independent of the fonts installed.
    auto* bar = new COutputViewBar(resources, &frame, std::make_unique<TextMeasurerFixed>(7, 12));
    frame.addDockWidget(Qt::BottomDockWidgetArea, bar);
    CodeEditorSet editors(resources, [area](CCodeFrame& editor) {
        area->addSubWindow(&editor);
        editor.show();
    });
    CodeEditorJumps jumps([&editors](CCodeProg& file) { return editors.Open(file); },
                          [&editors](CUserInst& inst) { return editors.Open(inst); });
    COutputList& list = bar->GetOutputList();
    list.SetJumpTargets(&jumps, nullptr);
    frame.show();
    frame.activateWindow();
    // The frame must be active before focus can move into the editor.
    ASSERT_TRUE(ProcessEventsUntil([&] { return frame.isActiveWindow(); }));
    for (const char* line : {"编译开始", "user.c:3: error: 'x' undeclared"})
        bar->AddLine(QString::fromUtf8(line));
    QCoreApplication::processEvents();

    // Row 1 is the compiler line; row 0 is a plain message.
    QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, list.visualItemRect(list.item(1)).center());

    CCodeView* view = editors.FindEditor(userC);
    ASSERT_NE(view, nullptr);
    int line = 0;
    int index = 0;
    view->GetEditCtrl().getCursorPosition(&line, &index);
    EXPECT_EQ(line, 2);
    EXPECT_TRUE(ProcessEventsUntil([&] { return view->GetEditCtrl().hasFocus(); }));
    EXPECT_EQ(area->activeSubWindow(), view->parentWidget());
}
