// The element-usage window: the grid's layout, locating, cell colours, the uses list and its jumps.
#include "ladder/CLadderNode.h"
#include "project/CAddrType.h"
#include "project/CSymbolNode.h"
#include "shell/ProjectContentCommands.h"
#include "shell/usage/CGEUseStatusTopView.h"
#include "shell/usage/CGEUseStatusView.h"
#include "shell/usage/CLeftView.h"
#include "shell/usage/CRightView.h"
#include "shell/usage/CVirtualGridCtrl.h"
#include "shell/usage/ElementGridLayout.h"
#include "tests/shell/ProjectTreeFixture.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTabBar>
#include <QTableWidget>

namespace {

// Only the prefix, the number system and the highest element are set.
CAddrType Type(const char* prefix, int numberSystem, int32_t maxValue) {
    CAddrType type;
    type.Prefix = QString::fromLatin1(prefix);
    type.MasterNumSys = numberSystem;
    type.MasterMaxValue = maxValue;
    return type;
}

} // namespace

// Octal X up to 255 has 8 per row, so 32 rows and 9 columns counting the header; the last row
// starts at 248, written X370. Decimal M up to 7999 fills 800 rows of 10, and up to 1000 needs a
// 101st row holding only M1000. Hex H up to 255 also gets 10 per row: 26 rows, the last starting
// at 250.
TEST(ElementGridLayoutTest, RowsHoldEveryElementUpToTheLast) {
    const struct {
        CAddrType type;
        int rows;
        int columns;
        QString firstHeader;
        QString lastHeader;
        int32_t lastElement;
    } cases[] = {
        {Type("X", 8, 255), 32, 9, QStringLiteral("X000"), QStringLiteral("X370"), 255},
        {Type("M", 10, 7999), 800, 11, QStringLiteral("M0000"), QStringLiteral("M7990"), 7999},
        {Type("M", 10, 1000), 101, 11, QStringLiteral("M0000"), QStringLiteral("M1000"), 1000},
        {Type("H", 16, 255), 26, 11, QStringLiteral("H000"), QStringLiteral("H250"), 255},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lastHeader.toStdString());
        const ElementGridLayout layout(c.type);
        EXPECT_EQ(layout.RowCount(), c.rows);
        EXPECT_EQ(layout.ColumnCount(), c.columns);
        EXPECT_EQ(layout.RowHeader(0), c.firstHeader);
        EXPECT_EQ(layout.RowHeader(c.rows - 1), c.lastHeader);
        const auto last = layout.CellOf(c.lastElement);
        ASSERT_TRUE(last);
        EXPECT_EQ(layout.ElementAt(last->first, last->second), c.lastElement);
        // Past the last element: no cell, and the cells after it are blank.
        EXPECT_FALSE(layout.CellOf(c.lastElement + 1));
        EXPECT_FALSE(layout.ElementAt(last->first, last->second + 1));
        // Column 0 is the row header and holds no element.
        EXPECT_FALSE(layout.ElementAt(0, 0));
    }
    // Column c is headed +(c-1), so column 8 of the octal layout shows +7.
    EXPECT_EQ(ElementGridLayout(Type("X", 8, 255)).ColumnHeader(8), QStringLiteral("+7"));
}

TEST(ElementGridLayoutTest, LocateTextsReadInTheTypesNumberSystem) {
    // Reading stops at the first digit the system lacks: "19" in octal reads 1 and "9" reads 0.
    // Empty text reads 0, and a number past the int range is clamped to 2147483647.
    const struct {
        const char* text;
        int numberSystem;
        int32_t number;
    } cases[] = {{"123", 10, 123}, {"19", 8, 1}, {"9", 8, 0}, {"", 10, 0}, {"17", 8, 15},
                 {"1f", 16, 31}, {"99999999999999", 10, 2147483647}};
    for (const auto& c : cases)
        EXPECT_EQ(ElementGridLayout::ParseLocateNumber(QString::fromLatin1(c.text), c.numberSystem), c.number)
            << c.text;
}

// A project of the model without CAN whose M area reaches M7999; the main unit uses M123, subroutine P0 uses
// M200, a user table names M5, and the usage window is open.
class ElementUsageTest : public ProjectTreeFixture {
protected:
    void SetUp() override {
        ProjectTreeFixture::SetUp();
        NewProjectOf(kModelWithoutCanOrEthernet);
        // The loop keeps the last record whose prefix is M.
        for (CAddrType* type : Document().GetConfigCollection().AddrTypeTable.Records())
            if (type->Prefix == QStringLiteral("M"))
                mType = type;
        ASSERT_NE(mType, nullptr);
        // Raising the config record's highest M to 7999 gives the M grid 800 rows.
        mType->MasterMaxValue = 7999;
        // The first unit uses M123 and the second unit M200; the symbol table only names M5.
        AddNetwork(*Units().GetHead(), QStringLiteral("LD(M123) OUT(Y0)"));
        AddNetwork(*Units().GetAt(1), QStringLiteral("LD(M200) OUT(Y1)"));
        Document().GetSymbolTables().GetTables().GetTail()->AddNode(
            std::make_unique<CSymbolNode>(QStringLiteral("M5"), QStringLiteral("Named"), QString()));
        view = frame->OpenElementUsageView();
        ASSERT_NE(view, nullptr);
        SelectTab(QStringLiteral("M"));
    }

    void SelectTab(const QString& prefix) {
        QTabBar* tabs = view->TopView()->GetTabs();
        // A prefix with no matching tab leaves the current tab unchanged.
        for (int tab = 0; tab < tabs->count(); ++tab)
            if (tabs->tabText(tab) == prefix)
                tabs->setCurrentIndex(tab);
    }
    void Locate(const QString& text) {
        QLineEdit* edit = view->TopView()->GetLocateEdit();
        // The edit is cleared first, then the text is typed key by key.
        edit->clear();
        QTest::keyClicks(edit, text);
    }
    CVirtualGridCtrl& Grid() const { return *view->LeftView()->GetGrid(); }
    QTableWidget& Uses() const { return *view->RightView()->GetGrid(); }
    QStringList UseRow(int row) const {
        QStringList cells;
        for (int column = 0; column < Uses().columnCount(); ++column)
            cells << Uses().item(row, column)->text();
        return cells;
    }
    QModelIndex Cell(int32_t element) const {
        const auto cell = view->LeftView()->GetModel().Layout().CellOf(element);
        // Gives an invalid index for an element outside the layout.
        return cell ? Grid().model()->index(cell->first, cell->second) : QModelIndex();
    }
    // The colour in the middle of an element's cell as the grid draws it.
    QColor CellColour(int32_t element) {
        const QModelIndex index = Cell(element);
        // The cell is scrolled into view first, because a cell off screen would not be in the
        // grabbed viewport image.
        Grid().scrollTo(index);
        const QImage image = Grid().viewport()->grab().toImage();
        return image.pixelColor(Grid().visualRect(index).center());
    }

    CAddrType* mType = nullptr;
    CGEUseStatusView* view = nullptr;
};

TEST_F(ElementUsageTest, TabsGridAndLocatedUses) {
    QStringList tabs;
    for (int tab = 0; tab < view->TopView()->GetTabs()->count(); ++tab)
        tabs << view->TopView()->GetTabs()->tabText(tab);
    EXPECT_EQ(tabs, (QStringList{"X", "Y", "M", "S", "T", "C", "D", "SM", "SD", "V", "Z"}));
    EXPECT_EQ(view->TopView()->GetLabel()->text(), QStringLiteral("定位到：M"));
    EXPECT_EQ(Grid().model()->rowCount(), 800);
    EXPECT_EQ(Grid().model()->columnCount(), 11);
    EXPECT_EQ(Grid().columnWidth(10), 22);
    EXPECT_EQ(Grid().model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("+0"));

    Locate(QStringLiteral("123"));
    // M123 sits in row 123 / 10 = 12. Its last digit, 3, is column 4, one to the right of the
    // header column.
    EXPECT_EQ(Grid().currentIndex().row(), 12);
    EXPECT_EQ(Grid().currentIndex().column(), 4);
    ASSERT_EQ(Uses().rowCount(), 1);
    // The columns are running number, element, unit name, network and instruction.
    EXPECT_EQ(UseRow(0), (QStringList{"1", "M123", Units().GetHead()->GetName(), QStringLiteral("网络5"), "LD"}));

    // An element that only a symbol names lists no uses.
    Locate(QStringLiteral("5"));
    EXPECT_EQ(Uses().rowCount(), 0);

    SelectTab(QStringLiteral("X"));
    EXPECT_EQ(Grid().model()->rowCount(), 32);
    EXPECT_EQ(Grid().model()->data(Grid().model()->index(31, 0)).toString(), QStringLiteral("X370"));
    // "19" in octal reads 1, so X1 is selected.
    Locate(QStringLiteral("19"));
    EXPECT_EQ(view->LeftView()->SelectedElement(), 1);
}

// The header column keeps its 35 pixels where the row headers fit and grows to the widest where they do not:
// "M0010" cut to "M001" would name another row.
TEST_F(ElementUsageTest, RowHeadersShowWhole) {
    const struct {
        const char* prefix;
        const char* widest;
        bool fitsIn35;
    } cases[] = {{"X", "X370", true}, {"M", "M7990", false}};
    for (const auto& c : cases) {
        SelectTab(QString::fromLatin1(c.prefix));
        const int shown = Grid().visualRect(Grid().model()->index(0, 0)).width();
        const int needed = CMyBCGGridItem::kTextLeft + Grid().fontMetrics().horizontalAdvance(QLatin1String(c.widest));
        EXPECT_GE(shown, needed) << c.prefix;
        // Column 0 keeps kHeaderColumnWidth only for X; M7990 needs more room.
        EXPECT_EQ(Grid().columnWidth(0) == CVirtualGridCtrl::kHeaderColumnWidth, c.fitsIn35) << c.prefix;
    }
}

TEST_F(ElementUsageTest, CellsShowTheElementsState) {
    view->Activate();
    const struct {
        int32_t element;
        QColor colour;
    } cases[] = {{123, QColor(255, 0, 0)}, {5, QColor(255, 255, 0)}, {0, QColor(0, 255, 0)}, {7999, QColor(0, 255, 0)}};
    for (const auto& [element, colour] : cases)
        EXPECT_EQ(CellColour(element), colour) << element;
}

TEST_F(ElementUsageTest, ClicksOnCellsShowUsesAndRowHeadersAreIgnored) {
    const QModelIndex used = Cell(200);
    Grid().scrollTo(used);
    QTest::mouseClick(Grid().viewport(), Qt::LeftButton, {}, Grid().visualRect(used).center());
    ASSERT_EQ(Uses().rowCount(), 1);
    EXPECT_EQ(UseRow(0)[2], Units().GetAt(1)->GetName());

    // Column 0 of the same row is the row header. Clicking it leaves the selection at 200 and the
    // uses as they were.
    const QModelIndex header = Grid().model()->index(used.row(), 0);
    QTest::mouseClick(Grid().viewport(), Qt::LeftButton, {}, Grid().visualRect(header).center());
    EXPECT_EQ(view->LeftView()->SelectedElement(), 200);
    EXPECT_EQ(Uses().rowCount(), 1);
}

TEST_F(ElementUsageTest, DoubleClickOnAUseOpensTheUnitAndLocates) {
    Locate(QStringLiteral("200"));
    ASSERT_EQ(Uses().rowCount(), 1);
    // Cleared so only the windows opened by the double-click are recorded.
    frame->windows.clear();
    const QRect row = Uses().visualItemRect(Uses().item(0, 1));
    // A single click selects the row first; the double-click then opens the unit.
    QTest::mouseClick(Uses().viewport(), Qt::LeftButton, {}, row.center());
    QTest::mouseDClick(Uses().viewport(), Qt::LeftButton, {}, row.center());
    EXPECT_EQ(frame->windows, QList<CLogicProg*>{Units().GetAt(1)});
    ASSERT_EQ(frame->located.size(), 1);
    EXPECT_EQ(frame->located.front()->GetNodeTypeId(), 1);
}

TEST_F(ElementUsageTest, DeletingTheUnitOfTheUsesEmptiesThem) {
    Locate(QStringLiteral("200"));
    ASSERT_EQ(Uses().rowCount(), 1);
    Tree().setCurrentItem(Find(CProjectTreeCtrl::ItemKind::ProgramUnit,
                               Units().GetAt(1)->GetAddressLabel() + u':' + Units().GetAt(1)->GetName()));
    ASSERT_TRUE(frame->Router().Execute(ProjectContentCommands::kDeleteProgramUnit));
    EXPECT_EQ(Units().GetCount(), 1);
    // The uses of the deleted unit disappear at once.
    EXPECT_EQ(Uses().rowCount(), 0);
    // M123 of the remaining unit is still listed from the new index.
    Locate(QStringLiteral("123"));
    EXPECT_EQ(Uses().rowCount(), 1);
}

TEST_F(ElementUsageTest, LastElementOfAnEvenRangeIsShown) {
    mType->MasterMaxValue = 1000;
    view->Activate();
    // With 1001 elements, row 100 holds only 1000, in column 1.
    EXPECT_EQ(Grid().model()->rowCount(), 101);
    Locate(QStringLiteral("1000"));
    EXPECT_EQ(view->LeftView()->SelectedElement(), 1000);
    // Column 2 of that row would be 1001, past the end, so it has no flags at all.
    EXPECT_EQ(Grid().model()->flags(Grid().model()->index(100, 2)), Qt::NoItemFlags);
    // Beyond the last element nothing is selected and no uses are listed.
    Locate(QStringLiteral("1001"));
    EXPECT_EQ(view->LeftView()->SelectedElement(), std::nullopt);
    EXPECT_EQ(Uses().rowCount(), 0);
}
