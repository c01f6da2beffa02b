/*
 * Tests ResourceLibrary, which loads a named library from the res folder of the program folder and
 * hands out strings, menus, accelerator tables, toolbars, images, cursors, icons and dialogs by
 * numeric id. Most tests use a fixture that points the program folder at the tests' own folder and
 * loads ResFixture before each test, while the load tests build their own folders. The tests check
 * that an absent id, a malformed resource or an unloaded library gives an empty or null result
 * rather than an error. Dialogs come back as Qt widget trees whose controls the tests find by
 * names such as c1001. Unload empties every lookup, while pixmaps and widgets made earlier keep
 * working.
 */
#include "platform/widgets/ResourceLibrary.h"
#include "platform/ProgramFolder.h"
#include "tests/resources/QStringPrinter.h"
#include "tests/resources/ResourceTestFolders.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

// The fixture library carries one resource of each form, a malformed menu (8) and dialog (15).
class ResourceLibraryTest : public ::testing::Test {
protected:
    // The load is asserted here so that a failed load stops each test at once with the library's
    // own error text instead of causing a string of later failures.
    void SetUp() override {
        ASSERT_TRUE(library.Load(QStringLiteral("ResFixture"))) << library.ErrorString().toStdString();
    }

    // Declared before library, so the program-folder override is in place when the library is
    // built, and it outlasts the library because members are destroyed in reverse order.
    ProgramFolder::ScopedOverride folder{TestProgramFolder()};
    ResourceLibrary library;
};

// A widget class registered by a higher layer.
class FixtureWidget : public QLabel {
public:
    using QLabel::QLabel;
};

} // namespace

// An empty temporary folder has no res folder, so Load fails; every getter is then called on the
// unloaded library and must give an empty or null value.
TEST(ResourceLibraryLoadTest, MissingLibraryFailsCleanly) {
    QTemporaryDir empty;
    ProgramFolder::ScopedOverride folder(empty.path());
    ResourceLibrary library;
    EXPECT_FALSE(library.Load(QStringLiteral("Pelmira")));
    EXPECT_FALSE(library.IsLoaded());
    EXPECT_FALSE(library.ErrorString().isEmpty());
    EXPECT_TRUE(library.LoadString(59394).isEmpty());
    EXPECT_EQ(library.LoadDialog(100), nullptr);
    EXPECT_FALSE(library.Menu(128));
    EXPECT_TRUE(library.EditorSettings().isEmpty());
}

// The built folder holds a real Pelmira library, yet each of these names is empty or holds a
// slash, a parent step or a space, so Load must refuse it and set an error.
TEST(ResourceLibraryLoadTest, NamesThatAreNoPlainWordAreRefused) {
    ProgramFolder::ScopedOverride folder(BuiltProgramFolder());
    for (const char* name : {"", "../res/Pelmira", "Pel mira", "res/Pelmira"}) {
        ResourceLibrary library;
        EXPECT_FALSE(library.Load(QString::fromUtf8(name))) << name;
        EXPECT_FALSE(library.ErrorString().isEmpty()) << name;
    }
}

// The copied file is the fixture's own library under another name; loading it as Impostor must
// still fail, with an error that mentions no resources.
TEST(ResourceLibraryLoadTest, ALibraryWithoutItsResourcesIsRefused) {
    QTemporaryDir folder;
    QDir(folder.path()).mkdir(QStringLiteral("res"));
    ASSERT_TRUE(QFile::copy(TestProgramFolder() + QStringLiteral("/res/libResFixture.so"),
                            folder.filePath(QStringLiteral("res/libImpostor.so"))));
    ProgramFolder::ScopedOverride override(folder.path());
    ResourceLibrary library;
    EXPECT_FALSE(library.Load(QStringLiteral("Impostor")));
    EXPECT_TRUE(library.ErrorString().contains(QStringLiteral("no resources"))) << library.ErrorString().toStdString();
    EXPECT_FALSE(library.IsLoaded());
}

// The string table is split over several files: id 1 is in both and keeps the first file's text,
// ids 2 and 3 each come from one file, and id 4 is in neither.
TEST_F(ResourceLibraryTest, StringsFromEveryTableFileFirstFileWins) {
    EXPECT_EQ(library.LoadString(1), QStringLiteral("from a"));
    EXPECT_EQ(library.LoadString(2), QStringLiteral("only a"));
    EXPECT_EQ(library.LoadString(3), QStringLiteral("only b"));
    EXPECT_TRUE(library.LoadString(4).isEmpty());
    EXPECT_EQ(library.Ids(ResourceKind::String), (QList<int>{1, 2, 3}));
}

// Id 10 is both a toolbar and a bitmap, since toolbar 10 cuts its images from bitmap 10; the
// fixture has no editor settings.
TEST_F(ResourceLibraryTest, IdsListEachKind) {
    EXPECT_EQ(library.Ids(ResourceKind::Menu), (QList<int>{7, 8}));
    EXPECT_EQ(library.Ids(ResourceKind::Accelerators), (QList<int>{9}));
    EXPECT_EQ(library.Ids(ResourceKind::Toolbar), (QList<int>{10}));
    EXPECT_EQ(library.Ids(ResourceKind::Bitmap), (QList<int>{10, 11}));
    EXPECT_EQ(library.Ids(ResourceKind::Cursor), (QList<int>{12}));
    EXPECT_EQ(library.Ids(ResourceKind::Dialog), (QList<int>{13, 15}));
    EXPECT_EQ(library.Ids(ResourceKind::Icon), (QList<int>{14}));
    EXPECT_TRUE(library.Ids(ResourceKind::EditorSettings).isEmpty());
}

// Menu 7 has a separator, a popup whose first child joins caption and shortcut with a tab, and an
// item with id 103; 8 is the malformed menu and 9 is only an accelerator table, so both give
// nothing.
TEST_F(ResourceLibraryTest, MenusByIdMissingOrMalformedGiveNothing) {
    const auto menu = library.Menu(7);
    ASSERT_TRUE(menu);
    ASSERT_EQ(menu->Entries().size(), 3u);
    EXPECT_EQ(menu->Entries()[0].kind, MenuEntry::Kind::Separator);
    EXPECT_EQ(menu->Entries()[1].children[0].DisplayText(), QStringLiteral("新建(&N)\tCtrl+N"));
    EXPECT_EQ(menu->Entries()[2].id, 103);
    EXPECT_FALSE(library.Menu(8));
    EXPECT_FALSE(library.Menu(9));
}

// Qt::CTRL | Qt::Key_B makes the key combination that is looked up; asking for id 7, which is a
// menu, as an accelerator table gives nothing.
TEST_F(ResourceLibraryTest, AcceleratorTables) {
    const auto table = library.Accelerators(9);
    ASSERT_TRUE(table);
    EXPECT_EQ(table->CommandFor(Qt::CTRL | Qt::Key_B), 32913);
    EXPECT_EQ(table->CommandFor(Qt::CTRL | Qt::Key_0), 34001);
    EXPECT_FALSE(library.Accelerators(7));
}

// Entries {1, 0, 2, 3} hold a 0 that marks a separator, so there are three buttons; the 48 by 16
// bitmap 10 is cut into three 16 by 16 images. The corner pixel has the colour key, so it must
// come out fully transparent.
TEST_F(ResourceLibraryTest, ToolbarImagesAreCutFromTheirStrips) {
    const auto bar = library.Toolbar(10);
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->Entries(), (std::vector<int>{1, 0, 2, 3}));
    const QList<QPixmap> images = library.ToolbarImages(*bar, ResourceLibrary::ToolbarImageSet::Normal);
    ASSERT_EQ(images.size(), bar->ButtonCount());
    // Centre colours of the three buttons' images, in strip order.
    const QColor expected[] = {Qt::red, Qt::green, Qt::blue};
    for (int i = 0; i < images.size(); ++i) {
        const QImage image = images[i].toImage();
        EXPECT_EQ(image.size(), QSize(16, 16));
        EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0) << "colour key of image " << i;
        EXPECT_EQ(image.pixelColor(5, 5), expected[i]) << "image " << i;
    }
    // The hot set also has one image per button.
    EXPECT_EQ(library.ToolbarImages(*bar, ResourceLibrary::ToolbarImageSet::Hot).size(), 3);
    // The low-colour hot set defaults to the hot one.
    EXPECT_EQ(library.ToolbarImages(*bar, ResourceLibrary::ToolbarImageSet::HotLowColour).size(), 3);
    // Id 11 is only a bitmap, not a toolbar.
    EXPECT_FALSE(library.Toolbar(11));
}

TEST_F(ResourceLibraryTest, ImagesIconsAndCursors) {
    EXPECT_EQ(library.Bitmap(10).size(), QSize(48, 16));
    EXPECT_TRUE(library.Bitmap(99).isNull());
    // Bitmap 11 cut at a width of 16, with silver as the colour key, gives three images.
    EXPECT_EQ(library.ImageStrip(11, 16, QColor(192, 192, 192)).size(), 3);
    EXPECT_FALSE(library.Icon(14).isNull());
    EXPECT_TRUE(library.Icon(99).isNull());
    const auto cursor = library.Cursor(12);
    ASSERT_TRUE(cursor);
    // The hot spot comes from the cursor resource itself.
    EXPECT_EQ(cursor->hotSpot(), QPoint(3, 5));
    EXPECT_FALSE(library.Cursor(99));
}

// The class is registered before LoadDialog, so control c1004, whose class is FixtureWidget, is
// built by this factory. Dialog 13 also holds a digits-only edit, a free edit and an icon label.
TEST_F(ResourceLibraryTest, DialogStylesAndRegisteredWidgetClasses) {
    library.RegisterWidgetClass(QStringLiteral("FixtureWidget"),
                                [](QWidget* parent) { return new FixtureWidget(parent); });
    std::unique_ptr<QWidget> dialog(library.LoadDialog(13));
    ASSERT_NE(dialog, nullptr);
    EXPECT_NE(qobject_cast<QDialog*>(dialog.get()), nullptr);
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Fixture"));

    auto* digits = dialog->findChild<QLineEdit*>(QStringLiteral("c1001"));
    auto* free = dialog->findChild<QLineEdit*>(QStringLiteral("c1002"));
    ASSERT_TRUE(digits && free);
    // Typing "a1b2-3" into the digits-only edit keeps only "123"; the free edit keeps everything.
    QTest::keyClicks(digits, QStringLiteral("a1b2-3"));
    QTest::keyClicks(free, QStringLiteral("a1"));
    EXPECT_EQ(digits->text(), QStringLiteral("123"));
    EXPECT_EQ(free->text(), QStringLiteral("a1"));

    auto* icon = dialog->findChild<QLabel*>(QStringLiteral("c1003"));
    ASSERT_NE(icon, nullptr);
    const QImage shown = icon->pixmap().toImage();
    ASSERT_FALSE(shown.isNull());
    // The icon control shows a pixmap whose centre is dark green.
    EXPECT_EQ(shown.pixelColor(shown.width() / 2, shown.height() / 2), QColor(0, 128, 0));

    auto* custom = dynamic_cast<FixtureWidget*>(dialog->findChild<QWidget*>(QStringLiteral("c1004")));
    ASSERT_NE(custom, nullptr);
    EXPECT_EQ(custom->text(), QStringLiteral("custom"));
}

// The dialog must be shown and active so that focus and the Tab key really reach each control.
// c1005 and c1006 pass Tab on, so focus leaves and the text stays empty; c1007 takes Tab as text
// and keeps focus.
TEST_F(ResourceLibraryTest, MultiLineEditsPassTabOnUnlessTheTemplateMakesThemWantIt) {
    std::unique_ptr<QWidget> dialog(library.LoadDialog(13));
    ASSERT_NE(dialog, nullptr);
    dialog->show();
    dialog->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
    const struct {
        const char* name;
        bool wantsTab;
    } cases[] = {{"c1005", false}, {"c1006", false}, {"c1007", true}};
    for (const auto& edit : cases) {
        auto* control = dialog->findChild<QAbstractScrollArea*>(QString::fromLatin1(edit.name));
        ASSERT_NE(control, nullptr) << edit.name;
        control->setFocus(Qt::TabFocusReason);
        // Asserted so that the Tab click below goes to this control and not to wherever focus was
        // before.
        ASSERT_EQ(QApplication::focusWidget(), control) << edit.name;
        QTest::keyClick(control, Qt::Key_Tab);
        // plainText is read through the property so that the check does not depend on which
        // scroll-area editor class the control is.
        const QString text = control->property("plainText").toString();
        if (edit.wantsTab) {
            EXPECT_EQ(QApplication::focusWidget(), control) << edit.name;
            EXPECT_EQ(text, QStringLiteral("\t")) << edit.name;
        } else {
            EXPECT_NE(QApplication::focusWidget(), control) << edit.name;
            EXPECT_EQ(text, QString()) << edit.name;
        }
    }
}

// Each TEST_F gets a new library, so the registration made in the earlier test does not apply
// here: c1004 falls back to a plain QLabel that still shows its template text.
TEST_F(ResourceLibraryTest, UnregisteredWidgetClassFallsBackToItsBase) {
    std::unique_ptr<QWidget> dialog(library.LoadDialog(13));
    ASSERT_NE(dialog, nullptr);
    auto* fallback = dialog->findChild<QLabel*>(QStringLiteral("c1004"));
    ASSERT_NE(fallback, nullptr);
    EXPECT_EQ(dynamic_cast<FixtureWidget*>(fallback), nullptr);
    EXPECT_EQ(fallback->text(), QStringLiteral("custom"));
}

TEST_F(ResourceLibraryTest, MissingOrMalformedDialogGivesNoDialog) {
    EXPECT_EQ(library.LoadDialog(99), nullptr);
    // 99 does not exist and 15 is the fixture's malformed dialog.
    EXPECT_EQ(library.LoadDialog(15), nullptr);
}

TEST_F(ResourceLibraryTest, DialogBelongsToItsParent) {
    QWidget parent;
    // A QPointer is used because the parent owns the dialog and deletes it when the parent goes
    // out of scope; a unique_ptr would delete it twice.
    QPointer<QWidget> dialog = library.LoadDialog(13, &parent);
    ASSERT_FALSE(dialog.isNull());
    EXPECT_EQ(dialog->parentWidget(), &parent);
}

// A pixmap and a dialog are made before Unload. Afterwards every lookup is empty and the resource
// path of menu 7 no longer exists, yet the pixmap and the dialog keep their size and title.
TEST_F(ResourceLibraryTest, UnloadFreesEverythingAndKeepsWhatWasMade) {
    const QPixmap bitmap = library.Bitmap(10);
    std::unique_ptr<QWidget> dialog(library.LoadDialog(13));
    library.Unload();
    EXPECT_FALSE(library.IsLoaded());
    EXPECT_TRUE(library.LoadString(1).isEmpty());
    EXPECT_TRUE(library.Ids(ResourceKind::Menu).isEmpty());
    EXPECT_FALSE(library.Menu(7));
    EXPECT_EQ(library.LoadDialog(13), nullptr);
    EXPECT_FALSE(QFile::exists(QStringLiteral(":/ResFixture/menus/7.xml")));
    EXPECT_EQ(bitmap.size(), QSize(48, 16));
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Fixture"));
}
