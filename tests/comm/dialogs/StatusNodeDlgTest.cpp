// The batch-watch dialog and the rows it adds to a watch grid.
#include "project/CAddrMonitorTable.h"
#include "tests/comm/dialogs/WatchGridFixture.h"

#include <QComboBox>
#include <QLineEdit>
#include <functional>

namespace {

// Control IDs of the dialog's address type, start, width, data type and count fields, passed to
// Control<> to find each widget.
constexpr int kType = 1054, kStart = 1265, kWidth = 1055, kDataType = 1056, kCount = 1266;

QString Loaded(int stringId) {
    return PromptPort::LoadString(stringId);
}

QStringList Items(QComboBox* combo) {
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items << combo->itemText(i);
    return items;
}

class BatchWatchTest : public WatchGridTest {
protected:
    // Runs the batch on the grid with the dialog driven by `drive`.
    void Batch(const std::function<void(QDialog&)>& drive) {
        // The driver is handed to the prompts before AddBatchRows runs, so it is already waiting
        // when the grid shows the batch dialog.
        m_prompts.DriveDialog(drive);
        grid->AddBatchRows();
    }

    // Picks the item with the keyboard, as a user does in a closed list.
    static void Pick(QComboBox* combo, const QString& text) {
        combo->setFocus();
        PickWithKeys(combo, text);
    }

    static void Retype(QLineEdit* edit, const QString& text) {
        // Selecting all and deleting first makes the typed text replace the dialog's default, the
        // start's 0 or the count's 1, instead of extending it.
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, text);
    }

    // Fills the dialog and presses OK.
    static std::function<void(QDialog&)> Fill(const char* type, const char* start, const char* count) {
        // The lambda copies the three pointers, and string literals as passed here outlive it.
        return [=](QDialog& dialog) {
            Pick(Control<QComboBox>(dialog, kType), QString::fromUtf8(type));
            Retype(Control<QLineEdit>(dialog, kStart), QString::fromLatin1(start));
            Retype(Control<QLineEdit>(dialog, kCount), QString::fromLatin1(count));
            Click(dialog, IDOK);
        };
    }
};

} // namespace

TEST_F(BatchWatchTest, TheListsFollowTheAddressTypeAndFloatGoesWithTheDoubleWord) {
    Batch([](QDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("批量监控"));
        auto* type = Control<QComboBox>(dialog, kType);
        auto* width = Control<QComboBox>(dialog, kWidth);
        auto* dataType = Control<QComboBox>(dialog, kDataType);
        EXPECT_EQ(Control<QLineEdit>(dialog, kStart)->text(), QStringLiteral("0"));
        EXPECT_EQ(Control<QLineEdit>(dialog, kCount)->text(), QStringLiteral("1"));
        const QStringList wordTypes{Loaded(711), Loaded(712), Loaded(713), Loaded(714), Loaded(715)};
        const struct {
            const char* name;
            QStringList widths;
            QString width;
            QStringList types;
            QString dataType;
        } cases[] = {
            {"输入继电器", {}, QString(), {}, QString()},
            {"辅助继电器", {Loaded(444)}, Loaded(444), {Loaded(713)}, Loaded(713)},
            {"数据寄存器", {Loaded(445), Loaded(446)}, Loaded(445), wordTypes, Loaded(712)},
            {"计数器", {Loaded(444), Loaded(445), Loaded(446)}, Loaded(445), wordTypes, Loaded(712)},
        };
        // Each pick refills the width and data-type lists: the first type leaves both empty, the
        // second offers one width and one data type, and the last two offer all five data types
        // with Loaded(445) and Loaded(712) preselected, the last also offering Loaded(444).
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name);
            Pick(type, QString::fromUtf8(c.name));
            EXPECT_EQ(Items(width), c.widths);
            EXPECT_EQ(width->currentText(), c.width);
            EXPECT_EQ(Items(dataType), c.types);
            EXPECT_EQ(dataType->currentText(), c.dataType);
        }
        // The two lists are tied both ways: choosing Loaded(715) moves the width to Loaded(446),
        // and going back to Loaded(445) moves the data type to Loaded(712).
        Pick(dataType, Loaded(715));
        EXPECT_EQ(width->currentText(), Loaded(446));
        Pick(width, Loaded(445));
        EXPECT_EQ(dataType->currentText(), Loaded(712));
        Click(dialog, IDCANCEL);
    });
    // Cancel adds no row and leaves the project unmodified.
    EXPECT_EQ(grid->model()->rowCount(), 0);
    EXPECT_FALSE(project.IsModified());
}

TEST_F(BatchWatchTest, ABatchEndsAtTheFirstAddressOutsideTheRange) {
    // From C250 a count of 10 would reach C259, but the batch stops after C255 and ends with one
    // empty row, 7 rows in all.
    Batch(Fill("计数器", "250", "10"));
    EXPECT_EQ(NodeAddresses(), QStringList({"C250", "C251", "C252", "C253", "C254", "C255", ""}));
    EXPECT_EQ(grid->model()->rowCount(), 7);
    // Row 2 holds C252, which shows the symbol the fixture gave it.
    EXPECT_EQ(Text(2, CStatusGridCtrl::SymbolColumn), QStringLiteral("parts"));
    EXPECT_EQ(Text(0, CStatusGridCtrl::WidthColumn), Loaded(451));
    EXPECT_EQ(Text(6, CStatusGridCtrl::AddressColumn), QString());
    EXPECT_TRUE(project.IsModified());
}

TEST_F(BatchWatchTest, AnOctalStartCountsInOctalAtTheSelectedRow) {
    AddRows({QStringLiteral("D1"), QStringLiteral("D2")});
    grid->selectRow(1);
    Batch(Fill("输出继电器", "17", "3"));
    // Octal counting from 17 gives 17, 20 and 21, and the new rows go in at the selected row 1,
    // pushing D2 down to row 4.
    EXPECT_EQ(NodeAddresses(), QStringList({"D1", "Y17", "Y20", "Y21", "D2"}));
    EXPECT_EQ(Text(3, CStatusGridCtrl::AddressColumn), QStringLiteral("Y21"));
    EXPECT_EQ(Text(4, CStatusGridCtrl::AddressColumn), QStringLiteral("D2"));
    EXPECT_TRUE(IsButton(1));
}
