/*
 * Checks CBCGPPropertySheet in its list and tab looks. RecordingPage appends init, check and ok
 * entries with its name to a shared log, and refuses the check while `accept` is false; the
 * fixture adds three such pages to a list-look sheet with a 40-pixel header and a 150-pixel list.
 * Modal runs are driven by ScriptedPrompts while DoModal is in progress, and the helpers click
 * list lines and the c<id> buttons, follow Tab through a window and read the page header. The
 * tests cover when pages are built, which checks run on a page change or OK, cancelling, child tab
 * sheets, tab order and repeated runs.
 */
#include "platform/widgets/CBCGPPropertySheet.h"
#include "platform/widgets/CBCGPPropertyPage.h"
#include "platform/widgets/ResourceLibrary.h"
#include "tests/resources/QStringPrinter.h"
#include "tests/support/ScriptedPrompts.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// A page that records what the sheet asks of it; its check passes while `accept` holds.
class RecordingPage : public CBCGPPropertyPage {
public:
    // The page keeps a reference to `log`, so the log must outlive it.
    RecordingPage(ResourceLibrary& resources, QString name, QStringList& log)
        : CBCGPPropertyPage(resources, 0), m_name(std::move(name)), m_log(log) {}

    // Called when the page is left and on OK; returning false keeps the sheet where it is.
    bool OnKillActive() override {
        m_log << m_name + QStringLiteral(" check");
        return accept;
    }
    void OnOK() override { m_log << m_name + QStringLiteral(" ok"); }

    bool accept = true;

protected:
    // One control on the page, named after it.
    void OnInitDialog() override {
        // Runs when the page is first built, so each init entry in the log marks one build.
        m_log << m_name + QStringLiteral(" init");
        (new QLineEdit(GetWidget()))->setObjectName(m_name);
    }

private:
    QString m_name;
    QStringList& m_log;
};

class PropertySheetTest : public ::testing::Test {
protected:
    PropertySheetTest() {
        sheet.EnablePageHeader(40);
        sheet.SetLook(CBCGPPropertySheet::PropSheetLook_List, 150);
        for (RecordingPage* page : {&first, &second, &third})
            sheet.AddPage(page);
        sheet.SetPageCaption(0, QStringLiteral("First"));
        sheet.SetPageCaption(1, QStringLiteral("Second"));
        sheet.SetPageCaption(2, QStringLiteral("Third"));
    }

    static void ClickLine(QDialog& dialog, int row) {
        auto* list = dialog.findChild<QListWidget*>(QStringLiteral("pageList"));
        ASSERT_NE(list, nullptr);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
    }
    static void Click(QDialog& dialog, int buttonId) {
        // Buttons are named c plus their id, so IDOK, which is 1, is c1 and IDCANCEL, which is 2,
        // is c2.
        QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("c%1").arg(buttonId)), Qt::LeftButton);
    }
    // The controls Tab reaches in the window, from `first` on until it comes back.
    static QStringList TabOrderFrom(QWidget& first) {
        // Activates the window first so that Tab key clicks move the focus.
        QWidget& window = *first.window();
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
        first.setFocus(Qt::TabFocusReason);
        QStringList reached;
        // At most 20 steps, in case focus cycles without returning to `first`; the walk also ends
        // when focus comes back to `first` or is lost.
        for (QWidget* focus = &first; reached.size() < 20;) {
            QTest::keyClick(focus, Qt::Key_Tab);
            focus = QApplication::focusWidget();
            if (focus == nullptr || focus == &first)
                break;
            reached << focus->objectName();
        }
        return reached;
    }
    static QString Header(QDialog& dialog) { return dialog.findChild<QLabel*>(QStringLiteral("pageHeader"))->text(); }

    ResourceLibrary resources; // not loaded: the pages are blank
    QStringList log;
    // Members are built in declaration order, so resources and log exist before the pages that
    // hold references to them, and the sheet, declared after the pages, is destroyed before them.
    RecordingPage first{resources, QStringLiteral("first"), log};
    RecordingPage second{resources, QStringLiteral("second"), log};
    RecordingPage third{resources, QStringLiteral("third"), log};
    CBCGPPropertySheet sheet{QStringLiteral("Sheet")};
    ScriptedPrompts prompts;
};

} // namespace

TEST_F(PropertySheetTest, PagesAreBuiltWhenFirstShownAndOnlyBuiltPagesGetOk) {
    // Choosing page 1 before DoModal makes Second the page shown and the only one built at first.
    EXPECT_TRUE(sheet.SetActivePage(1));
    prompts.DriveDialog([this](QDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Sheet"));
        EXPECT_EQ(Header(dialog), QStringLiteral("Second"));
        EXPECT_EQ(dialog.findChild<QLabel*>(QStringLiteral("pageHeader"))->height(), 40);
        EXPECT_EQ(dialog.findChild<QListWidget*>(QStringLiteral("pageList"))->width(), 150);
        EXPECT_EQ(log, QStringList{"second init"});
        ClickLine(dialog, 2);
        ClickLine(dialog, 1); // built once
        EXPECT_EQ(dialog.findChild<QStackedWidget*>(QStringLiteral("pageStack"))->count(), 2);
        Click(dialog, IDOK);
    });
    EXPECT_EQ(sheet.DoModal(), IDOK);
    EXPECT_FALSE(first.IsCreated());
    EXPECT_EQ(log, (QStringList{"second init", "second check", "third init", "third check", "second check",
                                "third check", "second ok", "third ok"}));
}

TEST_F(PropertySheetTest, ARefusedCheckKeepsThePage) {
    prompts.DriveDialog([this](QDialog& dialog) {
        first.accept = false;
        ClickLine(dialog, 2);
        EXPECT_EQ(sheet.GetActiveIndex(), 0);
        EXPECT_EQ(dialog.findChild<QListWidget*>(QStringLiteral("pageList"))->currentRow(), 0);
        EXPECT_EQ(Header(dialog), QStringLiteral("First"));
        EXPECT_FALSE(third.IsCreated());
        Click(dialog, IDOK);
        EXPECT_TRUE(dialog.isVisible());
        first.accept = true;
        ClickLine(dialog, 2);
        EXPECT_EQ(Header(dialog), QStringLiteral("Third"));
        Click(dialog, IDCANCEL);
    });
    EXPECT_EQ(sheet.DoModal(), IDCANCEL);
    // Cancelling calls no page's OnOK.
    EXPECT_FALSE(log.join(u',').contains(QStringLiteral("ok")));
}

TEST_F(PropertySheetTest, OkChecksEveryBuiltPageAndShowsTheFirstRefusing) {
    prompts.DriveDialog([this](QDialog& dialog) {
        ClickLine(dialog, 1);
        ClickLine(dialog, 2);
        first.accept = false;
        log.clear();
        // With Third active, OK checks it first and then the other built pages from index 0; First
        // refuses, so Second is never checked and First becomes the active page.
        Click(dialog, IDOK);
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(sheet.GetActiveIndex(), 0);
        EXPECT_EQ(log, (QStringList{"third check", "first check"}));
        first.accept = true;
        log.clear();
        Click(dialog, IDOK);
        EXPECT_FALSE(dialog.isVisible());
    });
    EXPECT_EQ(sheet.DoModal(), IDOK);
    // With First active again the checks run first, second, third, and OnOK follows only after all
    // of them pass.
    EXPECT_EQ(log, (QStringList{"first check", "second check", "third check", "first ok", "second ok", "third ok"}));
}

TEST_F(PropertySheetTest, EscapeAndTheCloseButtonCancel) {
    const std::function<void(QDialog&)> closers[] = {
        [](QDialog& dialog) { QTest::keyClick(&dialog, Qt::Key_Escape); },
        [](QDialog& dialog) { dialog.close(); },
    };
    // Each closer gets its own sheet and page, so nothing built in an earlier run carries over.
    for (const auto& close : closers) {
        CBCGPPropertySheet other(QStringLiteral("Other"));
        RecordingPage page(resources, QStringLiteral("page"), log);
        other.AddPage(&page);
        log.clear();
        prompts.DriveDialog([&close](QDialog& dialog) {
            close(dialog);
            EXPECT_FALSE(dialog.isVisible());
        });
        EXPECT_EQ(other.DoModal(), IDCANCEL);
        // Only the build is logged: closing this way neither checks the page nor calls OnOK.
        EXPECT_EQ(log, QStringList{"page init"});
    }
}

TEST_F(PropertySheetTest, AChildSheetHasTabsAndNoButtons) {
    CBCGPPropertySheet tabs(QStringLiteral("Tabs"));
    tabs.SetLook(CBCGPPropertySheet::PropSheetLook_Tabs);
    RecordingPage one(resources, QStringLiteral("one"), log);
    RecordingPage two(resources, QStringLiteral("two"), log);
    tabs.AddPage(&one);
    tabs.AddPage(&two);
    QWidget parent;
    // Create builds the sheet as a child of `parent` instead of as a dialog of its own.
    QWidget* child = tabs.Create(&parent);
    ASSERT_EQ(child->parent(), &parent);
    EXPECT_TRUE(child->findChildren<QPushButton*>().isEmpty());
    auto* bar = child->findChild<QTabBar*>(QStringLiteral("pageTabs"));
    ASSERT_NE(bar, nullptr);
    // A caption set after Create still reaches the tab bar.
    tabs.SetPageCaption(1, QStringLiteral("CAN2"));
    EXPECT_EQ(bar->tabText(1), QStringLiteral("CAN2"));
    one.accept = false;
    // A refused check moves the bar back to tab 0, and Two stays unbuilt.
    bar->setCurrentIndex(1);
    EXPECT_EQ(bar->currentIndex(), 0);
    EXPECT_FALSE(two.IsCreated());
    one.accept = true;
    bar->setCurrentIndex(1);
    EXPECT_TRUE(two.IsCreated());
    EXPECT_EQ(tabs.GetActiveIndex(), 1);
}

// A page is built when first shown, after the buttons that close the window: its controls still come first.
TEST_F(PropertySheetTest, APageBuiltLaterComesBeforeOkAndCancelInTheTabOrder) {
    prompts.DriveDialog([](QDialog& dialog) {
        ClickLine(dialog, 2);
        auto* list = dialog.findChild<QListWidget*>(QStringLiteral("pageList"));
        // Third's control comes before c1 and c2 although it was built after them.
        EXPECT_EQ(TabOrderFrom(*list), (QStringList{"third", "c1", "c2"}));
        Click(dialog, IDCANCEL);
    });
    sheet.DoModal();

    // A child sheet in a window whose OK was made before the sheet's second page.
    CBCGPPropertySheet tabs(QStringLiteral("Tabs"));
    tabs.SetLook(CBCGPPropertySheet::PropSheetLook_Tabs);
    RecordingPage one(resources, QStringLiteral("one"), log);
    RecordingPage two(resources, QStringLiteral("two"), log);
    tabs.AddPage(&one);
    tabs.AddPage(&two);
    QDialog window;
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(tabs.Create(&window));
    auto* ok = new QPushButton(QStringLiteral("OK"), &window);
    ok->setObjectName(QStringLiteral("c1"));
    layout->addWidget(ok);
    window.show();
    auto* bar = window.findChild<QTabBar*>(QStringLiteral("pageTabs"));
    bar->setCurrentIndex(1);
    // In the child sheet, Two's control also comes before the window's c1.
    EXPECT_EQ(TabOrderFrom(*bar), (QStringList{"two", "c1"}));
}

TEST_F(PropertySheetTest, ASecondRunBuildsItsPagesAfresh) {
    for (int run = 0; run < 2; ++run) {
        prompts.DriveDialog([](QDialog& dialog) { Click(dialog, IDOK); });
        EXPECT_EQ(sheet.DoModal(), IDOK);
    }
    // Each run opens on the first page and logs first init again, so the pages are rebuilt for
    // every DoModal.
    EXPECT_EQ(log, (QStringList{"first init", "first check", "first ok", "first init", "first check", "first ok"}));
}
