/*
 * Checks how PromptPort routes message boxes, file dialogs and modal dialogs to whichever
 * responder is installed. ScriptedPrompts supplies answers in the order they were scripted and
 * records each prompt it was shown, so the tests assert on both the answer and the recorded
 * request. Calls made from a worker must be answered on the GUI thread while the worker waits.
 * QtPromptResponder shows real Qt widgets, which WhenShown answers from inside their own event
 * loops. FileFilter's conversion of Windows filter strings is checked case by case.
 */
#include "platform/PromptPort.h"

#include "platform/FileFilter.h"
#include "platform/widgets/QtPromptResponder.h"
#include "tests/support/EventLoop.h"
#include "tests/support/ScriptedPrompts.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <atomic>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

namespace {

// A dialog with one edit, standing for the program's modal dialogs.
class NameDialog : public QDialog {
public:
    // The tests expect this title to be recorded as the caption of a shown dialog; the edit is
    // parented to the dialog so that findChild can find it.
    NameDialog() {
        setWindowTitle(QStringLiteral("密码"));
        m_edit = new QLineEdit(this);
    }
    QLineEdit* Edit() const { return m_edit; }

private:
    // Non-owning; the dialog owns the edit as its Qt parent.
    QLineEdit* m_edit;
};

// Refuses OK with a message box while its edit is empty, as the program's editing dialogs do.
class CheckedNameDialog : public NameDialog {
public:
    // A refused accept returns without closing, so the dialog stays visible while its message box
    // is being answered.
    void accept() override {
        if (Edit()->text().isEmpty()) {
            PromptPort::MessageBox(QStringLiteral("empty name"), MB_ICONWARNING);
            return;
        }
        NameDialog::accept();
    }
};

// Answers the modal widget Qt shows next, from inside its event loop.
template <class Widget> void WhenShown(std::function<void(Widget&)> answer) {
    // The zero-delay timer runs only once an event loop spins, which happens inside the modal loop
    // started by the call under test. By the time answer runs, the widget is the active modal one,
    // so the cast is non-null.
    QTimer::singleShot(0, [answer] {
        ProcessEventsUntil([] { return qobject_cast<Widget*>(QApplication::activeModalWidget()) != nullptr; });
        answer(*qobject_cast<Widget*>(QApplication::activeModalWidget()));
    });
}

} // namespace

// Inside the script, workerReturned is still false, which proves the worker stayed blocked until
// the GUI thread answered. MB_YESNO carries no icon bits, so the recorded icon is 0.
TEST(PromptPort, AWorkersMessageBoxWaitsForTheAnswer) {
    ScriptedPrompts prompts;
    std::atomic<bool> workerReturned{false};
    prompts.AnswerMessageBox([&](const MessageBoxRequest&) {
        EXPECT_TRUE(OnGuiThread());
        EXPECT_FALSE(workerReturned);
        return IDYES;
    });
    int answer = 0;
    ASSERT_TRUE((RunOnWorker([&] {
        answer = PromptPort::MessageBox(QStringLiteral("PLC处于运行状态，无法下载，是否强制进入停止模式？"),
                                        QStringLiteral("Tessaro"), MB_YESNO);
        workerReturned = true;
    })));
    EXPECT_EQ(answer, IDYES);
    ASSERT_EQ(prompts.Shown().size(), 1);
    const ShownPrompt& shown = prompts.Shown()[0];
    EXPECT_EQ(shown.kind, ShownPrompt::Kind::MessageBox);
    EXPECT_EQ(shown.text, u"PLC处于运行状态，无法下载，是否强制进入停止模式？");
    EXPECT_EQ(shown.caption, u"Tessaro");
    EXPECT_EQ(shown.Buttons(), MB_YESNO);
    EXPECT_EQ(shown.Icon(), 0u);
}

// Each block must raise a nonfatal failure containing the given text. An unscripted MB_YESNO box
// is still recorded and answers IDNO. A file answer that is never used fails as its
// ScriptedPrompts is destroyed at the end of the block.
TEST(ScriptedPrompts, APromptWithoutScriptAndScriptWithoutPromptFailTheTest) {
    EXPECT_NONFATAL_FAILURE(
        {
            const ScriptedPrompts prompts;
            EXPECT_EQ(PromptPort::MessageBox(QStringLiteral("文件格式错误！"), MB_YESNO), IDNO);
            EXPECT_EQ(prompts.Shown().size(), 1);
        },
        "unscripted message box");
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedPrompts prompts;
            prompts.AnswerFileDialog(QStringLiteral("/tmp/never.szp"));
        },
        "never came");
}

// The loader maps only id 605. After ResetStringLoader the same id gives empty text, and that box
// is still recorded.
TEST(PromptPort, AStringIdMessageTakesItsTextFromTheLoaderAndTheApplicationTitle) {
    const QString previousTitle = QGuiApplication::applicationDisplayName();
    QGuiApplication::setApplicationDisplayName(QStringLiteral("Brenlow"));
    PromptPort::SetStringLoader([](int id) { return id == 605 ? QStringLiteral("打开PWM文件失败！") : QString(); });
    ScriptedPrompts prompts;
    prompts.AnswerMessageBox(IDOK);
    prompts.AnswerMessageBox(IDOK);
    ASSERT_TRUE(RunOnWorker([] { PromptPort::MessageBox(605, MB_ICONERROR); }));
    PromptPort::ResetStringLoader();
    PromptPort::MessageBox(605);
    // The title is restored before the ASSERT_EQ below, so a failed assertion cannot leave the
    // changed title for later tests.
    QGuiApplication::setApplicationDisplayName(previousTitle);

    ASSERT_EQ(prompts.Shown().size(), 2);
    EXPECT_EQ(prompts.Shown()[0].text, u"打开PWM文件失败！");
    EXPECT_EQ(prompts.Shown()[0].caption, u"Brenlow");
    EXPECT_EQ(prompts.Shown()[0].Icon(), MB_ICONERROR);
    EXPECT_EQ(prompts.Shown()[1].text, QString());
}

TEST(PromptPort, FileDialogAnswersGetTheDefaultExtensionLikeTheDialog) {
    struct Case {
        const char* chosen;
        const char* extension;
        const char* expected;
    };
    // The extension is added only when the last path component has no dot. So "plant.v2" is kept,
    // while "/tmp/a.b/plant" gets ".szp" because the dot is in a directory. An empty extension
    // adds nothing, and an empty (cancelled) choice stays empty.
    const Case cases[] = {
        {"/tmp/out/plant", "szp", "/tmp/out/plant.szp"},
        {"/tmp/out/plant.v2", "szp", "/tmp/out/plant.v2"},
        {"/tmp/a.b/plant", "szp", "/tmp/a.b/plant.szp"},
        {"/tmp/out/plant", "", "/tmp/out/plant"},
        {"", "szp", ""},
    };
    ScriptedPrompts prompts;
    // One answer is scripted before each call, so every call consumes exactly its own answer.
    for (const Case& c : cases) {
        prompts.AnswerFileDialog(QString::fromUtf8(c.chosen));
        FileDialogRequest request;
        request.mode = FileDialogMode::Save;
        request.filter = QStringLiteral("Project File (*.szp)|*.szp||");
        request.defaultExtension = QString::fromUtf8(c.extension);
        request.startPath = QStringLiteral("/tmp/out");
        EXPECT_EQ(PromptPort::ChooseFile(request), QString::fromUtf8(c.expected)) << c.chosen;
    }
    ASSERT_EQ(prompts.Shown().size(), std::size(cases));
    const ShownPrompt& shown = prompts.Shown()[0];
    EXPECT_EQ(shown.kind, ShownPrompt::Kind::FileDialog);
    EXPECT_EQ(shown.fileMode, FileDialogMode::Save);
    EXPECT_EQ(shown.filter, u"Project File (*.szp)|*.szp||");
    EXPECT_EQ(shown.defaultExtension, u"szp");
    EXPECT_EQ(shown.startPath, u"/tmp/out");
    // A Save request is expected to be recorded with the overwrite prompt on.
    EXPECT_TRUE(shown.overwritePrompt);
}

// The request never sets mode, yet the answer is the Open path. This shows the default mode is
// Open.
TEST(PromptPort, AWorkersFileDialogIsAnsweredOnTheGuiThread) {
    ScriptedPrompts prompts;
    prompts.AnswerFileDialog([](const FileDialogRequest& request) {
        EXPECT_TRUE(OnGuiThread());
        return request.mode == FileDialogMode::Open ? QStringLiteral("/data/plant.PMW") : QString();
    });
    QString chosen;
    ASSERT_TRUE((RunOnWorker([&] {
        FileDialogRequest request;
        request.filter = QStringLiteral("Project File (*.PMW)|*.PMW|All Files (*.*)|*.*||");
        chosen = PromptPort::ChooseFile(request);
    })));
    EXPECT_EQ(chosen, u"/data/plant.PMW");
}

// The three scripts are consumed in order by three runs of the same dialog. The first fills and
// accepts it, the second leaves it open, and the third answers Accepted without driving the dialog
// at all.
TEST(PromptPort, AModalDialogIsHandedToTheScriptShownAndFilled) {
    ScriptedPrompts prompts;
    prompts.DriveDialog([](QDialog& dialog) {
        EXPECT_TRUE(dialog.isVisible());
        dialog.findChild<QLineEdit*>()->setText(QStringLiteral("abc"));
        dialog.accept();
    });
    prompts.DriveDialog([](QDialog&) {});
    prompts.AnswerDialog(QDialog::Accepted);

    NameDialog dialog;
    EXPECT_EQ(PromptPort::RunModal(dialog), QDialog::Accepted);
    EXPECT_EQ(dialog.Edit()->text(), u"abc");
    EXPECT_FALSE(dialog.isVisible());
    // A dialog the script leaves open is closed as cancelled.
    EXPECT_EQ(PromptPort::RunModal(dialog), QDialog::Rejected);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(PromptPort::RunModal(dialog), QDialog::Accepted);

    ASSERT_EQ(prompts.Shown().size(), 3);
    EXPECT_EQ(prompts.Shown()[0].kind, ShownPrompt::Kind::Dialog);
    EXPECT_EQ(prompts.Shown()[0].caption, u"密码");
}

// The first accept is refused because the edit is empty. The resulting message box takes the next
// script entry, IDOK, while the dialog is still open, so it is recorded second, after the dialog.
TEST(PromptPort, ADialogsOwnMessageBoxIsAnsweredWhileTheDialogStaysOpen) {
    ScriptedPrompts prompts;
    prompts.DriveDialog([](QDialog& dialog) {
        dialog.accept();
        EXPECT_TRUE(dialog.isVisible());
        dialog.findChild<QLineEdit*>()->setText(QStringLiteral("P1"));
        dialog.accept();
    });
    prompts.AnswerMessageBox(IDOK);
    CheckedNameDialog dialog;
    EXPECT_EQ(PromptPort::RunModal(dialog), QDialog::Accepted);
    ASSERT_EQ(prompts.Shown().size(), 2);
    EXPECT_EQ(prompts.Shown()[1].text, u"empty name");
}

// Both the factory and the reader run on the GUI thread. The worker gets only the result, plus the
// text the reader copied into read.
TEST(PromptPort, AWorkerHasItsDialogMadeAndReadOnTheGuiThread) {
    ScriptedPrompts prompts;
    prompts.DriveDialog([](QDialog& dialog) {
        EXPECT_TRUE(OnGuiThread());
        dialog.findChild<QLineEdit*>()->setText(QStringLiteral("secret"));
        dialog.accept();
    });
    int result = 0;
    QString read;
    ASSERT_TRUE((RunOnWorker([&] {
        result = PromptPort::RunModal([] { return std::make_unique<NameDialog>(); },
                                      [&](NameDialog& dialog) { read = dialog.Edit()->text(); });
    })));
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_EQ(read, u"secret");
}

// The scope removes any responder. The message box then answers 0 and the dialog is rejected
// without being shown. No extension is added to the empty file choice, even with a default
// extension set.
TEST(PromptPort, WithoutAResponderNothingIsShownAndEveryPromptAnswersAsClosed) {
    const PromptPort::ScopedResponder none(nullptr);
    NameDialog dialog;
    EXPECT_EQ(PromptPort::MessageBox(QStringLiteral("文件打开失败！"), MB_YESNO), 0);
    EXPECT_EQ(PromptPort::RunModal(dialog), QDialog::Rejected);
    EXPECT_FALSE(dialog.isVisible());
    FileDialogRequest request;
    request.defaultExtension = QStringLiteral("szp");
    EXPECT_EQ(PromptPort::ChooseFile(request), QString());
}

// Each style maps to buttons, an icon and an answer. Escape, done here as reject, answers IDOK for
// MB_OK, IDCANCEL for MB_OKCANCEL and IDNO for MB_YESNO. MB_TOPMOST sets the stay-on-top hint.
TEST(PromptPort, QtsResponderShowsQtsMessageBox) {
    struct Case {
        unsigned style;
        QMessageBox::StandardButtons buttons;
        QMessageBox::Icon icon;
        QMessageBox::StandardButton click; // NoButton: Esc
        int answer;
    };
    const Case cases[] = {
        {MB_OK | MB_ICONINFORMATION, QMessageBox::Ok, QMessageBox::Information, QMessageBox::Ok, IDOK},
        {MB_OK, QMessageBox::Ok, QMessageBox::NoIcon, QMessageBox::NoButton, IDOK},
        {MB_OKCANCEL | MB_ICONWARNING | MB_TOPMOST, QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Warning,
         QMessageBox::NoButton, IDCANCEL},
        {MB_YESNOCANCEL | MB_ICONQUESTION, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
         QMessageBox::Question, QMessageBox::No, IDNO},
        {MB_YESNO | MB_ICONERROR, QMessageBox::Yes | QMessageBox::No, QMessageBox::Critical, QMessageBox::NoButton,
         IDNO},
        {MB_RETRYCANCEL, QMessageBox::Retry | QMessageBox::Cancel, QMessageBox::NoIcon, QMessageBox::Retry, IDRETRY},
        {MB_ABORTRETRYIGNORE, QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore, QMessageBox::NoIcon,
         QMessageBox::Ignore, IDIGNORE},
    };
    QtPromptResponder qtResponder;
    const PromptPort::ScopedResponder qtDialogs(&qtResponder);
    for (const Case& c : cases) {
        // Queued before the call below, so it runs inside that box's loop. c is captured by value
        // because the lambda runs later.
        WhenShown<QMessageBox>([c](QMessageBox& box) {
            EXPECT_EQ(box.text(), u"文件打开失败！");
            EXPECT_EQ(box.windowTitle(), u"Mirdell");
            EXPECT_EQ(box.standardButtons(), c.buttons);
            EXPECT_EQ(box.icon(), c.icon);
            EXPECT_EQ(box.windowFlags().testFlag(Qt::WindowStaysOnTopHint), (c.style & MB_TOPMOST) != 0);
            if (c.click == QMessageBox::NoButton)
                box.reject();
            else
                box.button(c.click)->click();
        });
        EXPECT_EQ(PromptPort::MessageBox(QStringLiteral("文件打开失败！"), QStringLiteral("Mirdell"), c.style),
                  c.answer)
            << c.style;
    }
}

// The Windows filter's ';' list becomes a Qt space list, the start path becomes the directory, and
// choosing "plant" returns plant.szd through the default suffix.
TEST(PromptPort, QtsResponderShowsQtsFileDialog) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QtPromptResponder qtResponder;
    const PromptPort::ScopedResponder qtDialogs(&qtResponder);
    WhenShown<QFileDialog>([&](QFileDialog& dialog) {
        EXPECT_EQ(dialog.nameFilters(), QStringList{QStringLiteral("User Data Files (*.szd *.hex)")});
        EXPECT_EQ(dialog.acceptMode(), QFileDialog::AcceptSave);
        EXPECT_EQ(dialog.defaultSuffix(), u"szd");
        EXPECT_EQ(dialog.directory().absolutePath(), folder.path());
        dialog.selectFile(folder.filePath(QStringLiteral("plant")));
        static_cast<QDialog&>(dialog).accept();
    });
    FileDialogRequest request;
    request.mode = FileDialogMode::Save;
    request.filter = QStringLiteral("User Data Files (*.szd;*.hex)|*.szd;*.hex||");
    request.defaultExtension = QStringLiteral("szd");
    request.startPath = folder.path();
    EXPECT_EQ(PromptPort::ChooseFile(request), folder.filePath(QStringLiteral("plant.szd")));
}

// Pipes pair a description with its patterns, and "||" ends the list. A description without
// parentheses gets its patterns appended, as with "Text (*.txt)". Semicolons become spaces, "*.*"
// becomes "*", and pairs are joined with ";;". A filter already in Qt form and an empty one pass
// through unchanged.
TEST(FileFilter, WindowsFiltersBecomeQtFilters) {
    const std::pair<const char*, const char*> cases[] = {
        {"Project File (*.szp)|*.szp||", "Project File (*.szp)"},
        {"Project File (*.PMW)|*.PMW|All Files (*.*)|*.*||", "Project File (*.PMW);;All Files (*)"},
        {"User Data Files (*.szd;*.hex)|*.szd;*.hex||", "User Data Files (*.szd *.hex)"},
        {"Text|*.txt||", "Text (*.txt)"},
        {"Images (*.png *.bmp);;All (*)", "Images (*.png *.bmp);;All (*)"},
        {"", ""},
    };
    for (const auto& [windows, qt] : cases)
        EXPECT_EQ(FileFilter::ToQt(QString::fromUtf8(windows)), QString::fromUtf8(qt)) << windows;
}
