// The row-count dialog behind "insert several symbols" and the table-name dialog.
#include "project/symboleditor/CAddUserTableDlg.h"
#include "project/SymbolEditorStrings.h"
#include "tests/project/SymbolEditorFixture.h"

using namespace SymbolEditorStrings;

namespace {

using SymbolDialogsTest = SymbolEditorFixture;

// Resource ids of the two dialogs' edits, looked up with Control: the row count in the
// insert-several dialog and the name in the table-name dialog.
constexpr int kCountEdit = 1307;
constexpr int kNameEdit = 1308;

} // namespace

// The count edit opens holding "10", and only its leading digits count, so "12abc" inserts 12 rows
// while "abc" and "" insert none. A negative or too large count shows a message and keeps the
// dialog open, and the script then cancels it. All cases run on one table, so the inserted rows
// add up across them.
TEST_F(SymbolDialogsTest, InsertSeveralTakesTheLeadingNumberAndRefusesNegativeAndHugeCounts) {
    const struct {
        const char* typed;
        int inserted;
        int message; // shown first, the dialog then cancelled
    } cases[] = {
        {"12abc", 12, 0},
        {"abc", 0, 0},
        {"", 0, 0},
        {"-3", 0, kNegativeRowCount},
        {"200000", 0, kRowCountTooLarge},
        {"9999999999999999", 0, kRowCountTooLarge},
    };
    for (const auto& c : cases) {
        const int rowsBefore = Model().rowCount();
        // The script is set up before Execute, which shows the dialog; it runs on the dialog once
        // that dialog is up.
        m_prompts.DriveDialog([&c](QDialog& dialog) {
            EXPECT_EQ(dialog.windowTitle(), QStringLiteral("插入多个符号"));
            auto* edit = Control<QLineEdit>(dialog, kCountEdit);
            EXPECT_EQ(edit->text(), QStringLiteral("10"));
            edit->clear();
            QTest::keyClicks(edit, QString::fromLatin1(c.typed));
            Click(dialog, IDOK);
            if (c.message != 0) {
                EXPECT_TRUE(dialog.isVisible()) << c.typed;
                Click(dialog, IDCANCEL);
            }
        });
        // The message box for a refused count opens while the dialog is still up, so its OK answer
        // is queued before the command runs.
        if (c.message != 0)
            m_prompts.AnswerMessageBox(IDOK);
        ASSERT_TRUE(Execute(CSymbolTableView::kInsertSymbols));
        EXPECT_EQ(Model().rowCount(), rowsBefore + c.inserted) << c.typed;
        // The too-large refusal is checked against its literal text, which states the 100000-row
        // limit.
        if (c.message == kRowCountTooLarge) {
            EXPECT_EQ(Messages().back(), QStringLiteral("一次最多插入100000行！"));
        } else if (c.message != 0) {
            EXPECT_EQ(Messages().back(), Text(c.message));
        }
    }
    // The fixture's 10 empty rows plus the 12 from "12abc"; no other case inserted a row.
    EXPECT_EQ(table->GetCount(), 22);
}

// Empty names, spaces, ":" and "." are refused, and so is "系统", which the system table holds. When
// renaming, the user table's own name is accepted. After a refusal the edit is emptied for a new
// table but refilled with the current name when renaming. The "after" field holds that expected
// edit text.
TEST_F(SymbolDialogsTest, TableNamesAreRefusedWhenEmptyOddOrTaken) {
    const QString userName = table->Name();
    const struct {
        const char* typed;
        bool renaming;
        int message;       // 0: accepted
        const char* after; // the edit after a refusal
    } cases[] = {
        {"", false, kTableNameEmpty, ""},      {"a b", false, kTableNameCharacter, ""},
        {":", false, kTableNameCharacter, ""}, {"x.y", false, kTableNameCharacter, ""},
        {"系统", false, kTableNameTaken, ""},  {"系统", true, kTableNameTaken, "用户自定义符号表"},
        {"用户自定义符号表", true, 0, ""},     {"Motors", false, 0, ""},
    };
    for (const auto& c : cases) {
        // A null table opens the dialog for a new table; passing the user table opens it for
        // renaming that table, which makes its own name acceptable.
        CAddUserTableDlg dialog(m_resources, project.GetSymbolTables(), c.renaming ? table : nullptr);
        m_prompts.DriveDialog([&c](QDialog& shown) {
            EXPECT_EQ(shown.windowTitle(), QStringLiteral("符号表"));
            auto* edit = Control<QLineEdit>(shown, kNameEdit);
            TypeInto(edit, QString::fromUtf8(c.typed));
            Click(shown, IDOK);
            EXPECT_EQ(shown.isVisible(), c.message != 0) << c.typed;
            if (c.message != 0) {
                EXPECT_EQ(edit->text(), QString::fromUtf8(c.after)) << c.typed;
                Click(shown, IDCANCEL);
            }
        });
        if (c.message != 0)
            m_prompts.AnswerMessageBox(IDOK);
        // Only an accepted name closes the dialog with OK; after a refusal the script cancels, so
        // DoModal returns IDCANCEL.
        EXPECT_EQ(dialog.DoModal(), c.message == 0 ? IDOK : IDCANCEL) << c.typed;
        // GetName holds the typed name only after OK and is empty after a cancel.
        EXPECT_EQ(dialog.GetName(), c.message == 0 ? QString::fromUtf8(c.typed) : QString()) << c.typed;
        if (c.message != 0) {
            EXPECT_EQ(Messages().back(), Text(c.message)) << c.typed;
        }
    }
    // No case leaves the user table with a different name.
    EXPECT_EQ(table->Name(), userName);
}
