// The symbol table grid with real keys and clicks: entry checks, sorting, inserting and deleting rows.
#include "project/NameCapture.h"
#include "project/SymbolEditorStrings.h"
#include "tests/project/SymbolEditorFixture.h"

#include <QHeaderView>

using namespace SymbolEditorStrings;

namespace {

using SymbolGridTest = SymbolEditorFixture;

// The text the model shows in a cell, read as its display data.
QString Cell(SymbolTableModel& model, int row, int column) {
    return model.index(row, column).data().toString();
}

} // namespace

// The cases run in order on one table, so each depends on the ones before it. "d010" becomes "D10"
// (upper case, leading zero dropped) and " x17 " is trimmed to "X17". Then "D10" on row 1 clashes
// with row 0, and "x18" is refused because 8 is no octal digit. "Q5" has a type the catalog lacks,
// and "X0" is held by the system table. Retyping a row's own address is no clash, and an empty
// address clears the row.
TEST_F(SymbolGridTest, AddressesAreNormalisedAndDuplicatesOrUnknownTypesRefusedKeepingTheOldValue) {
    const struct {
        int row;
        const char* typed;
        const char* stored; // what the cell holds afterwards
        int message;        // 0: none
    } cases[] = {
        {0, "d010", "D10", 0},
        {1, " x17 ", "X17", 0},
        {1, "D10", "X17", kDuplicateAddress},
        {1, "x18", "X17", kInvalidAddress},
        {1, "Q5", "X17", kInvalidAddress},
        {2, "X0", "", kDuplicateAddress}, // held by the system table
        {0, "D10", "D10", 0},             // the row's own address retyped
        {1, "", "", 0},
    };
    for (const auto& c : cases) {
        const qsizetype shown = m_prompts.Shown().size();
        // The message box opens while Type commits the edit, so its answer is queued first.
        if (c.message != 0)
            m_prompts.AnswerMessageBox(IDOK);
        // The modified flag is cleared before each edit, so the check below sees only this edit:
        // only an accepted value sets it.
        project.SetModified(false);
        Type(c.row, SymbolTableModel::AddressColumn, QString::fromUtf8(c.typed));
        EXPECT_EQ(Cell(Model(), c.row, 0), QString::fromUtf8(c.stored)) << c.typed;
        EXPECT_EQ(Model().NodeAt(c.row)->Addr(), QString::fromUtf8(c.stored)) << c.typed;
        ASSERT_EQ(m_prompts.Shown().size(), shown + (c.message != 0 ? 1 : 0)) << c.typed;
        if (c.message != 0) {
            EXPECT_EQ(m_prompts.Shown().back().text, Text(c.message)) << c.typed;
            // The refusal boxes are shown without a caption.
            EXPECT_TRUE(m_prompts.Shown().back().caption.isEmpty()) << c.typed;
        }
        EXPECT_EQ(project.IsModified(), c.message == 0) << c.typed;
        // After a refusal the editor is closed as well; the cell keeps its old value instead of
        // staying in edit mode.
        EXPECT_EQ(Editor(), nullptr) << c.typed;
    }
}

// Row 0 first gets "Speed" so that a clash can be tested. "100", "K5" and "M0" read as operands
// and are refused, and so is ":". A comma is allowed, so "a,b" is stored and becomes the value
// that later refusals leave in place. "启动" is the system table's symbol for X0. Row 0's " Speed "
// is trimmed to its own symbol and accepted.
TEST_F(SymbolGridTest, SymbolsThatAreOperandsOrHoldRefusedCharactersOrExistAreRefused) {
    Type(0, SymbolTableModel::SymbolColumn, QStringLiteral("Speed"));
    const struct {
        int row;
        const char* typed;
        const char* stored;
        int message;
    } cases[] = {
        {1, "100", "", kSymbolIsOperand},
        {1, "K5", "", kSymbolIsOperand},
        {1, "M0", "", kSymbolIsOperand},
        {1, "a:b", "", kInvalidSymbolCharacter},
        {1, "a,b", "a,b", 0},
        {1, "Speed", "a,b", kDuplicateSymbol},
        {1, "启动", "a,b", NameCapture::kSymbolNamesSystemSymbol},
        {0, " Speed ", "Speed", 0}, // its own symbol confirmed
    };
    for (const auto& c : cases) {
        if (c.message != 0)
            m_prompts.AnswerMessageBox(IDOK);
        const qsizetype shown = m_prompts.Shown().size();
        Type(c.row, SymbolTableModel::SymbolColumn, QString::fromUtf8(c.typed));
        EXPECT_EQ(Cell(Model(), c.row, 1), QString::fromUtf8(c.stored)) << c.typed;
        ASSERT_EQ(m_prompts.Shown().size(), shown + (c.message != 0 ? 1 : 0)) << c.typed;
        if (c.message != 0) {
            EXPECT_EQ(m_prompts.Shown().back().text, Text(c.message)) << c.typed;
        }
    }
    // Comments are stored exactly as typed, with their outer spaces and a comma, unlike the
    // trimmed addresses and symbols.
    Type(2, SymbolTableModel::CommentColumn, QStringLiteral(" 主电机, 左 "));
    EXPECT_EQ(table->GetNodes().GetAt(2)->Comment(), QStringLiteral(" 主电机, 左 "));
}

// A printable key on a cell that is not being edited opens the editor with that key's letter
// already typed: "D" and then "7" store "D7".
TEST_F(SymbolGridTest, TypingIntoACellStartsEditingWithThatKey) {
    Grid().setCurrentIndex(Model().index(3, 0));
    QTest::keyClick(&Grid(), Qt::Key_D);
    auto* editor = Editor();
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor, QStringLiteral("7"));
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::processEvents();
    EXPECT_EQ(table->GetNodes().GetAt(3)->Addr(), QStringLiteral("D7"));
}

// A grid over the system table has a read-only model with no editable cells. Neither F2 nor a
// typed letter opens an editor, and the table's symbol stays as it was.
TEST_F(SymbolGridTest, ASystemTableIsOnlyShown) {
    CSymbolGridCtrl systemGrid;
    systemGrid.SetTable(project, *systemTable);
    systemGrid.show();
    EXPECT_TRUE(systemGrid.GetModel()->IsReadOnly());
    EXPECT_FALSE(systemGrid.model()->flags(systemGrid.model()->index(0, 1)).testFlag(Qt::ItemIsEditable));
    systemGrid.setCurrentIndex(systemGrid.model()->index(0, 1));
    QTest::keyClick(&systemGrid, Qt::Key_F2);
    QTest::keyClick(&systemGrid, Qt::Key_A);
    EXPECT_EQ(systemGrid.indexWidget(systemGrid.currentIndex()), nullptr);
    EXPECT_EQ(systemTable->GetNodes().GetHead()->Symbol(), QStringLiteral("启动"));
}

// The seven addresses are set straight on the nodes; two are empty, and row 7 has only a comment.
// Clicks on the symbol and comment headers change nothing. The address header sorts by type in the
// order X, M, D, then Q9, whose type the catalog lacks. Within a type the order is by number, so
// D2 precedes D10. Empty rows stay last both ways, the comment-only row among them. The sort
// rewrites the table itself and marks the project modified, and no sort indicator is shown.
TEST_F(SymbolGridTest, ClickingTheAddressHeaderSortsBothWaysWithEmptyRowsLastAndRewritesTheTable) {
    const char* addresses[] = {"D10", "", "X7", "M5", "", "D2", "Q9"};
    for (int row = 0; row < 7; ++row)
        Model().NodeAt(row)->SetAddr(QString::fromLatin1(addresses[row]));
    Model().NodeAt(0)->SetSymbol(QStringLiteral("Ten"));
    table->GetNodes().GetAt(7)->SetComment(QStringLiteral("note"));
    QHeaderView* header = Grid().horizontalHeader();
    const auto clickHeader = [header](int section) {
        QTest::mouseClick(
            header->viewport(), Qt::LeftButton, {},
            QPoint(header->sectionViewportPosition(section) + header->sectionSize(section) / 2, header->height() / 2));
    };
    const QStringList unsorted = Rows();

    // The flag is cleared so that the two header clicks that do nothing can be shown to leave the
    // project unmodified.
    project.SetModified(false);
    clickHeader(SymbolTableModel::SymbolColumn);
    clickHeader(SymbolTableModel::CommentColumn);
    EXPECT_EQ(Rows(), unsorted);
    EXPECT_FALSE(project.IsModified());

    clickHeader(SymbolTableModel::AddressColumn);
    EXPECT_TRUE(Grid().IsSortAscending());
    EXPECT_EQ(Rows().mid(0, 5), QStringList({"X7||", "M5||", "D2||", "D10|Ten|", "Q9||"}));
    // Which empty row lands where is not fixed, so only the comment row's presence among them is
    // checked.
    EXPECT_EQ(Rows().mid(5).filter(QStringLiteral("note")).size(), 1);
    EXPECT_EQ(GridRows(), Rows());
    EXPECT_TRUE(project.IsModified());
    EXPECT_FALSE(header->isSortIndicatorShown());

    clickHeader(SymbolTableModel::AddressColumn);
    EXPECT_FALSE(Grid().IsSortAscending());
    // Descending reverses the filled rows only; the empty rows, whose texts all start with '|'
    // because their address is empty, stay at the end.
    EXPECT_EQ(Rows().mid(0, 5), QStringList({"Q9||", "D10|Ten|", "D2||", "M5||", "X7||"}));
    for (const QString& row : Rows().mid(5))
        EXPECT_TRUE(row.startsWith(u'|')) << row.toStdString();
    EXPECT_EQ(GridRows(), Rows());
}

// Rows are inserted above the current row: three rows before row 2 make 13 rows, and D2, the
// current row, moves to row 5. With no selection an insert still adds one row, and grid and table
// stay equal.
TEST_F(SymbolGridTest, InsertingAboveTheCurrentRowKeepsItCurrent) {
    Model().NodeAt(2)->SetAddr(QStringLiteral("D2"));
    Grid().setCurrentIndex(Model().index(2, 0));
    project.SetModified(false);
    Grid().InsertEmptyRows(3);
    EXPECT_EQ(Model().rowCount(), 13);
    EXPECT_EQ(table->GetCount(), 13);
    EXPECT_EQ(Grid().currentIndex().row(), 5);
    EXPECT_EQ(Model().NodeAt(5)->Addr(), QStringLiteral("D2"));
    EXPECT_EQ(table->GetNodes().GetAt(5)->Addr(), QStringLiteral("D2"));
    EXPECT_TRUE(project.IsModified());

    Grid().clearSelection();
    Grid().InsertEmptyRows(1);
    EXPECT_EQ(Model().rowCount(), 14);
    EXPECT_EQ(GridRows(), Rows());
}

// Rows D0 to D9 are selected with a click on row 1 and a Ctrl-click on row 4. A Ctrl+Shift-click
// on row 6 then extends from row 4, giving 1 and 4 to 6. Deleting them leaves D0, D2, D3, D7, D8
// and D9. D7 followed the last run and is now row 3, so it becomes current and the only selected
// row. Deleting every row leaves no current cell.
TEST_F(SymbolGridTest, DeletingSelectedRowsSelectsTheRowAfterTheLastRun) {
    for (int row = 0; row < 10; ++row)
        Model().NodeAt(row)->SetAddr(QStringLiteral("D%1").arg(row));
    // Rows 1 and 4 to 6, picked with the mouse on the row headers.
    QHeaderView* rows = Grid().verticalHeader();
    const auto rowPoint = [rows](int row) {
        return QPoint(rows->width() / 2, rows->sectionViewportPosition(row) + rows->sectionSize(row) / 2);
    };
    QTest::mouseClick(rows->viewport(), Qt::LeftButton, {}, rowPoint(1));
    QTest::mouseClick(rows->viewport(), Qt::LeftButton, Qt::ControlModifier, rowPoint(4));
    QTest::mouseClick(rows->viewport(), Qt::LeftButton, Qt::ControlModifier | Qt::ShiftModifier, rowPoint(6));
    ASSERT_EQ(Grid().SelectedRows(), (QList<int>{1, 4, 5, 6}));
    project.SetModified(false);

    Grid().DeleteSelectedRows();
    EXPECT_EQ(Rows(), QStringList({"D0||", "D2||", "D3||", "D7||", "D8||", "D9||"}));
    EXPECT_EQ(GridRows(), Rows());
    EXPECT_EQ(Grid().currentIndex().row(), 3);
    EXPECT_EQ(Grid().SelectedRows(), (QList<int>{3}));
    EXPECT_TRUE(project.IsModified());

    Grid().selectAll();
    Grid().DeleteSelectedRows();
    EXPECT_EQ(table->GetCount(), 0);
    EXPECT_FALSE(Grid().currentIndex().isValid());
}

// Focus leaving the editor does not commit the text; only EndEditItem commits "m12", stored as
// "M12", and closes the editor.
TEST_F(SymbolGridTest, EndEditItemAcceptsTheValueBeingTyped) {
    Grid().setCurrentIndex(Model().index(0, 0));
    QTest::keyClick(&Grid(), Qt::Key_F2);
    auto* editor = Editor();
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor, QStringLiteral("m12"));
    // The editor losing the focus keeps it open.
    QLineEdit elsewhere;
    elsewhere.show();
    elsewhere.setFocus();
    QCoreApplication::processEvents();
    EXPECT_TRUE(table->GetNodes().GetHead()->Addr().isEmpty());

    Grid().EndEditItem();
    EXPECT_EQ(table->GetNodes().GetHead()->Addr(), QStringLiteral("M12"));
    EXPECT_EQ(Editor(), nullptr);
}

// Rows added straight to the table show in the grid once NotifyRowsChanged is called. The grid's
// own insert reaches a subscriber of the collection once. Taking the table out of the collection
// emits TableRemoved and detaches the model, which then has no rows.
TEST_F(SymbolGridTest, RowsChangedElsewhereShowAtOnceAndARemovedTableEmptiesTheGrid) {
    auto node = std::make_unique<CSymbolNode>(QStringLiteral("D5"), QStringLiteral("Five"), QString());
    table->InsertNodeBefore(table->GetNodes().GetHead(), std::move(node));
    project.GetSymbolTables().NotifyRowsChanged(*table);
    EXPECT_EQ(Model().rowCount(), 11);
    EXPECT_EQ(Cell(Model(), 0, 1), QStringLiteral("Five"));

    // The grid's own changes reach the other listeners.
    int heard = 0;
    const auto subscription = project.GetSymbolTables().Subscribe([&heard](const CSymbolTable*) { ++heard; });
    Grid().InsertRowAfterAt(std::make_unique<CSymbolNode>(), 0);
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(Model().rowCount(), 12);

    int removed = 0;
    QObject::connect(&Model(), &SymbolTableModel::TableRemoved, [&removed] { ++removed; });
    const std::unique_ptr<CSymbolTable> taken = project.GetSymbolTables().TakeTable(table);
    EXPECT_EQ(removed, 1);
    EXPECT_EQ(Model().GetTable(), nullptr);
    EXPECT_EQ(Model().rowCount(), 0);
}
