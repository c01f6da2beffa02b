/*
 * Exercises CBCGPPropList with mouse and keyboard input. The fixture builds a list with a header,
 * a description area and modified-value marking, and one group holding four rows: Choice with the
 * options A and B and no free text, Typed with one option and free text allowed, Fixed with no
 * options and no editing, and Button, a ButtonProp. Each row passes into the group or list, and
 * the fixture keeps raw pointers from the references returned. The helpers click a row's value
 * column, find the editor the view shows, pick combo entries through the popup view and read the
 * description labels.
 */
#include "platform/widgets/CBCGPPropList.h"
#include "platform/widgets/CBCGPProp.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QTreeView>
#include <gtest/gtest.h>

namespace {

// A row with a button that counts its clicks and double clicks, and sets its value from a script.
class ButtonProp : public CBCGPProp {
public:
    using CBCGPProp::CBCGPProp;
    bool HasButton() const override { return true; }
    // Counts the click and sets the scripted value, so whether the list reports a change depends
    // on whether that value differs.
    void OnClickButton() override {
        ++clicks;
        SetValue(nextValue);
    }
    bool OnDblClick() override {
        ++doubleClicks;
        return true;
    }

    // Setting the value the row already has is expected to report no change.
    QString nextValue;
    int clicks = 0;
    int doubleClicks = 0;
};

class PropListTest : public ::testing::Test {
protected:
    PropListTest() {
        list.resize(400, 400);
        list.EnableHeaderCtrl(true, QStringLiteral("Name"), QStringLiteral("Value"));
        list.EnableDescriptionArea();
        list.SetVSDotNetLook();
        list.MarkModifiedProperties();
        auto group = std::make_unique<CBCGPProp>(QStringLiteral("Group"));
        auto choice = std::make_unique<CBCGPProp>(QStringLiteral("Choice"), QStringLiteral("A"),
                                                  QStringLiteral("Pick one"), 1000 * 65536 + 2);
        choice->AddOption(QStringLiteral("A"));
        choice->AddOption(QStringLiteral("B"));
        choice->AllowEdit(false);
        auto typed = std::make_unique<CBCGPProp>(QStringLiteral("Typed"), QStringLiteral("X"), QString(), 7);
        typed->AddOption(QStringLiteral("X"));
        auto fixed = std::make_unique<CBCGPProp>(QStringLiteral("Fixed"), QStringLiteral("F"), QString(), 8);
        fixed->AllowEdit(false);
        auto button = std::make_unique<ButtonProp>(QStringLiteral("Button"), QStringLiteral("D1"), QString(), 9);
        button->AllowEdit(false);
        // AddSubItem and AddProperty take the unique_ptr and return a reference to the stored row,
        // so these pointers stay valid while the list owns the rows; the cast back holds because
        // the item added here is the ButtonProp.
        this->choice = &group->AddSubItem(std::move(choice));
        this->typed = &group->AddSubItem(std::move(typed));
        this->fixed = &group->AddSubItem(std::move(fixed));
        this->button = static_cast<ButtonProp*>(&group->AddSubItem(std::move(button)));
        this->group = &list.AddProperty(std::move(group));
        list.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&list));
    }

    QTreeView* Tree() const { return list.findChild<QTreeView*>(); }
    // The value editor the view shows, or null; closed editors may linger until deleted.
    template <class T = QComboBox> T* OpenEditor() const {
        for (T* editor : Tree()->viewport()->findChildren<T*>()) {
            if (editor->isVisible())
                return editor;
        }
        return nullptr;
    }
    void ClickValue(const CBCGPProp& prop) {
        // Column 1 is the value column; a click at its centre is what opens a row's editor in
        // these tests.
        QTest::mouseClick(list.Viewport(), Qt::LeftButton, {}, list.GetItemRect(prop, 1).center());
    }
    static void Choose(QComboBox* combo, const QString& text) {
        // The entry is picked with a mouse click in the popup's own view, as a user would pick it;
        // findText gives its row.
        combo->showPopup();
        QAbstractItemView* view = combo->view();
        const QRect item = view->visualRect(view->model()->index(combo->findText(text), 0));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, item.center());
    }
    QString Description() const {
        // Name and text are joined with '|' so one comparison checks both; with nothing shown the
        // result is just "|".
        return list.findChild<QLabel*>(QStringLiteral("descriptionName"))->text() + u'|' +
               list.findChild<QLabel*>(QStringLiteral("descriptionText"))->text();
    }

    CBCGPPropList list;
    CBCGPProp* group = nullptr;
    CBCGPProp* choice = nullptr;
    CBCGPProp* typed = nullptr;
    CBCGPProp* fixed = nullptr;
    ButtonProp* button = nullptr;
};

} // namespace

TEST_F(PropListTest, ShowsHeaderGroupsAndFindsRowsByItemData) {
    EXPECT_TRUE(Tree()->header()->isVisible());
    EXPECT_EQ(Tree()->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Name"));
    EXPECT_EQ(Tree()->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Value"));
    EXPECT_TRUE(group->IsExpanded());
    EXPECT_TRUE(Tree()->isExpanded(Tree()->model()->index(0, 0)));
    EXPECT_EQ(list.FindItemByData(1000 * 65536 + 2), choice);
    EXPECT_EQ(list.FindItemByData(9), button);
    // With false as the second argument the lookup does not reach Button, which sits inside the
    // group.
    EXPECT_EQ(list.FindItemByData(9, false), nullptr);
    EXPECT_EQ(list.FindItemByData(1234), nullptr);
    EXPECT_EQ(choice->GetParent(), group);
    EXPECT_EQ(choice->GetOwnerList(), &list);

    group->Expand(false);
    EXPECT_FALSE(Tree()->isExpanded(Tree()->model()->index(0, 0)));
    // Rows of a collapsed group have no rectangle.
    EXPECT_FALSE(list.GetItemRect(*choice, 1).isValid());
    list.ExpandAll();
    EXPECT_TRUE(list.GetItemRect(*choice, 1).isValid());

    QTest::mouseClick(list.Viewport(), Qt::LeftButton, {}, list.GetItemRect(*choice, 0).center());
    EXPECT_EQ(list.GetCurSel(), choice);
    EXPECT_EQ(Description(), QStringLiteral("Choice|Pick one"));
}

TEST_F(PropListTest, ChoosingAnOptionReportsTheRowAndMarksItBold) {
    QSignalSpy changed(&list, &CBCGPPropList::propertyChanged);
    ClickValue(*choice);
    QComboBox* editor = OpenEditor();
    ASSERT_NE(editor, nullptr);
    // AllowEdit(false) shows the options in a combo without a text field.
    EXPECT_FALSE(editor->isEditable());
    EXPECT_EQ(editor->currentText(), QStringLiteral("A"));
    Choose(editor, QStringLiteral("B"));
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(0).value<CBCGPProp*>(), choice);
    EXPECT_EQ(choice->GetValue(), QStringLiteral("B"));
    // The original value stays A, and the bold font marks the difference from it because
    // MarkModifiedProperties was turned on.
    EXPECT_EQ(choice->GetOriginalValue(), QStringLiteral("A"));
    EXPECT_TRUE(choice->IsModified());
    const QModelIndex value = Tree()->model()->index(0, 1, Tree()->model()->index(0, 0));
    EXPECT_TRUE(value.data(Qt::FontRole).value<QFont>().bold());

    // The same option again is no change.
    ClickValue(*choice);
    Choose(OpenEditor(), QStringLiteral("B"));
    EXPECT_EQ(changed.count(), 1);
}

TEST_F(PropListTest, TypedTextOnlyWhereTheRowAllowsItAndFixedRowsStayClosed) {
    QSignalSpy changed(&list, &CBCGPPropList::propertyChanged);
    ClickValue(*typed);
    QComboBox* editor = OpenEditor();
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(editor->isEditable());
    // Selecting all first makes the typed text replace X instead of being added to it.
    editor->lineEdit()->selectAll();
    QTest::keyClicks(editor->lineEdit(), QStringLiteral("free text"));
    QTest::keyClick(editor->lineEdit(), Qt::Key_Return);
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(typed->GetValue(), QStringLiteral("free text"));

    ClickValue(*fixed);
    // Fixed has neither options nor editing, so no combo and no line edit may open.
    EXPECT_EQ(OpenEditor(), nullptr);
    EXPECT_EQ(OpenEditor<QLineEdit>(), nullptr);
    EXPECT_EQ(changed.count(), 1);
}

TEST_F(PropListTest, ButtonRunsAndReportsAChangedValueDoubleClickGoesToTheRow) {
    QSignalSpy changed(&list, &CBCGPPropList::propertyChanged);
    const QRect buttonRect = list.GetButtonRect(*button);
    ASSERT_TRUE(buttonRect.isValid());
    EXPECT_TRUE(list.GetItemRect(*button, 1).contains(buttonRect));

    // The first click sets the value the row already has, D1, and must not report a change; the
    // second sets D5 and must.
    button->nextValue = QStringLiteral("D1");
    QTest::mouseClick(list.Viewport(), Qt::LeftButton, {}, buttonRect.center());
    EXPECT_EQ(button->clicks, 1);
    EXPECT_EQ(changed.count(), 0);
    button->nextValue = QStringLiteral("D5");
    QTest::mouseClick(list.Viewport(), Qt::LeftButton, {}, buttonRect.center());
    EXPECT_EQ(button->clicks, 2);
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(0).value<CBCGPProp*>(), button);

    // A double click on the name column reaches the row's OnDblClick.
    QTest::mouseDClick(list.Viewport(), Qt::LeftButton, {}, list.GetItemRect(*button, 0).center());
    EXPECT_EQ(button->doubleClicks, 1);
}

TEST_F(PropListTest, DoubleClickOnAGroupClosesIt) {
    // A double click reaches the view as a click and then a double click.
    const QPoint groupRow = list.GetItemRect(*group, 0).center();
    QTest::mouseClick(list.Viewport(), Qt::LeftButton, {}, groupRow);
    QTest::mouseDClick(list.Viewport(), Qt::LeftButton, {}, groupRow);
    EXPECT_FALSE(group->IsExpanded());
    EXPECT_FALSE(list.GetItemRect(*choice, 1).isValid());
}

TEST_F(PropListTest, RowsRemovedWhileTheListReportsAChange) {
    // An owner rebuilding part of a group from its change handler, as the I/O pages do.
    QObject::connect(&list, &CBCGPPropList::propertyChanged, &list, [this](CBCGPProp* prop) {
        // The handler removes rows from the end until only Choice is left (Button, Fixed, then
        // Typed) and adds New, so the group ends with 2 rows while the list is still handling
        // Choice's change.
        CBCGPProp* parent = prop->GetParent();
        while (parent->GetSubItemsCount() > 1)
            parent->RemoveSubItem(parent->GetSubItem(parent->GetSubItemsCount() - 1));
        parent->AddSubItem(std::make_unique<CBCGPProp>(QStringLiteral("New"), QStringLiteral("N"), QString(), 11));
    });
    ClickValue(*choice);
    Choose(OpenEditor(), QStringLiteral("B"));
    ASSERT_EQ(group->GetSubItemsCount(), 2);
    EXPECT_EQ(group->GetSubItem(1)->GetName(), QStringLiteral("New"));
    // The new row gets a place in the view, and the model shows the same 2 children.
    EXPECT_TRUE(list.GetItemRect(*group->GetSubItem(1), 1).isValid());
    EXPECT_EQ(Tree()->model()->rowCount(Tree()->model()->index(0, 0)), 2);

    // RemoveAll also clears the model and the description labels.
    list.RemoveAll();
    EXPECT_EQ(list.GetPropertyCount(), 0);
    EXPECT_EQ(Tree()->model()->rowCount(), 0);
    EXPECT_EQ(Description(), QStringLiteral("|"));
}
