// The watch grid on the shipped catalog: typing addresses and symbols, choosing widths and types, values while
// monitoring runs, set values and their refusals, and the row operations.
#include "project/CAddrMonitorTable.h"
#include "tests/comm/dialogs/WatchGridFixture.h"

#include <QtEndian>
#include <bit>

namespace {

using Column = CStatusGridCtrl::Column;

// Modbus offsets: element D0 is holding register 1 and M0 is coil 2001, so kD0 + n and kM0 + n
// address Dn and Mn in the fake monitor.
constexpr uint16_t kD0 = 1;    // D: holding registers from 1
constexpr uint16_t kM0 = 2001; // M: coils from 2001

// Resource strings by id, used to compare the grid's texts and the prompts.
QString Loaded(int stringId) {
    return PromptPort::LoadString(stringId);
}

} // namespace

// Each case gives the text typed into a column, the message id it raises and the row it should
// leave. Lowercase and spaces are normalised ("d100" becomes D100, " M0 " becomes M0). A bit
// element gets width 444, format 713 and a button. "D100V0" and "K10" are refused with 709 and the
// row is emptied. A symbol is looked up: "lamp" gives M7 and an unknown one gives 710.
TEST_F(WatchGridTest, TypedAddressesAndSymbolsFillTheRowFromTheirType) {
    const struct {
        const char* typed;
        Column column;
        int message; // 0: none
        const char* address;
        const char* symbol;
        int widthText;  // 0: empty
        int formatText; // 0: empty
        bool button;
    } cases[] = {
        {"d100", Column::AddressColumn, 0, "D100", "speed", 451, 712, false},
        {" M0 ", Column::AddressColumn, 0, "M0", "", 444, 713, true},
        {"T3", Column::AddressColumn, 0, "T3", "", 451, 712, false},
        {"D100V0", Column::AddressColumn, 709, "", "", 0, 0, false},
        {"K10", Column::AddressColumn, 709, "", "", 0, 0, false},
        {"lamp", Column::SymbolColumn, 0, "M7", "lamp", 444, 713, true},
        {"nobody", Column::SymbolColumn, 710, "", "", 0, 0, false},
        {"broken", Column::SymbolColumn, 709, "", "", 0, 0, false},
    };
    grid->AppendRow();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // The row first holds another element, so what the edit leaves of it shows.
        Type(0, Column::AddressColumn, QStringLiteral("C252"));
        // Cleared so the check below reflects this edit only: the project becomes modified just
        // when the row takes a width and no message was raised.
        project.SetModified(false);
        // Prompt count before the edit: exactly one more prompt must appear when a message is
        // expected, and none otherwise.
        const int shown = m_prompts.Shown().size();
        if (c.message)
            m_prompts.AnswerMessageBox(IDOK);
        Type(0, c.column, QString::fromUtf8(c.typed));
        ASSERT_EQ(m_prompts.Shown().size(), shown + (c.message ? 1 : 0));
        if (c.message) {
            EXPECT_EQ(m_prompts.Shown().back().text, Loaded(c.message));
        }
        const CAddrMonitorNode* node = table->Nodes.GetHead();
        EXPECT_EQ(node->Address, QString::fromUtf8(c.address));
        EXPECT_EQ(node->Symbol, QString::fromUtf8(c.symbol));
        EXPECT_EQ(Text(0, Column::AddressColumn), QString::fromUtf8(c.address));
        EXPECT_EQ(Text(0, Column::SymbolColumn), QString::fromUtf8(c.symbol));
        EXPECT_EQ(Text(0, Column::WidthColumn), c.widthText ? Loaded(c.widthText) : QString());
        EXPECT_EQ(Text(0, Column::TypeColumn), c.formatText ? Loaded(c.formatText) : QString());
        EXPECT_EQ(IsButton(0), c.button);
        EXPECT_EQ(IsChoice(0, Column::WidthColumn), c.widthText != 0);
        EXPECT_EQ(project.IsModified(), c.widthText != 0 && c.message == 0);
    }
}

// Width and type choices depend on the element. M offers only the bit width 444 and format 713, D
// offers two widths and five formats, and C offers all three widths.
TEST_F(WatchGridTest, ChoicesFollowTheAddressTypeAndFloatMeansADoubleWord) {
    AddRows({QStringLiteral("M0"), QStringLiteral("D0"), QStringLiteral("C0")});
    const auto options = [&](int row, int column) {
        return grid->model()->index(row, column).data(CBCGPGridComboItem::OptionsRole).toStringList();
    };
    EXPECT_EQ(options(0, Column::WidthColumn), QStringList({Loaded(444)}));
    EXPECT_EQ(options(0, Column::TypeColumn), QStringList({Loaded(713)}));
    EXPECT_EQ(options(1, Column::WidthColumn), QStringList({Loaded(451), Loaded(446)}));
    EXPECT_EQ(options(1, Column::TypeColumn),
              QStringList({Loaded(712), Loaded(711), Loaded(713), Loaded(714), Loaded(715)}));
    EXPECT_EQ(options(2, Column::WidthColumn), QStringList({Loaded(444), Loaded(451), Loaded(446)}));

    // Format 715 on a D row forces the width to 446, stored as Width 32 and DataFormat 3.
    Choose(1, Column::TypeColumn, Loaded(715));
    EXPECT_EQ(Text(1, Column::WidthColumn), Loaded(446));
    EXPECT_EQ(table->Nodes.GetAt(1)->Width, 32);
    EXPECT_EQ(table->Nodes.GetAt(1)->DataFormat, 3);

    // The bit width on C turns the value into a button with Width 1; a wider width removes the
    // button again.
    Choose(2, Column::WidthColumn, Loaded(444));
    EXPECT_TRUE(IsButton(2));
    EXPECT_EQ(table->Nodes.GetAt(2)->Width, 1);
    Choose(2, Column::WidthColumn, Loaded(446));
    EXPECT_FALSE(IsButton(2));
}

TEST_F(WatchGridTest, ValuesShowInTheirColoursAndABitButtonWritesTheOpposite) {
    AddRows({QStringLiteral("M0"), QStringLiteral("M1"), QStringLiteral("D0")});
    Choose(2, Column::TypeColumn, Loaded(714));
    // A bit of D, which has no bit mapping, as a stored row may ask.
    auto bitOfD = std::make_unique<CAddrMonitorNode>();
    bitOfD->Address = QStringLiteral("D5");
    bitOfD->Width = 1;
    grid->AddRowFromNode(table->Nodes.AddTail(std::move(bitOfD)));
    AddRows({QStringLiteral("D1")});
    monitor->SetValue(1, kM0, 0, 1, 1);
    monitor->SetValue(1, kM0 + 1, 0, 1, 0);
    monitor->SetValue(16, kD0, 4, 1, 0x2A);
    const QColor blue(0, 0, 255), red(255, 0, 0), black(0, 0, 0);

    // ON and non-zero values show in blue and OFF in red. The D bit with no mapping shows "NULL"
    // in black, and format 714 shows D0 in hex. A bit row's set-value column offers the opposite
    // of its value.
    grid->RefreshValues();
    EXPECT_EQ(Text(0, Column::ValueColumn), QStringLiteral("ON"));
    EXPECT_EQ(TextColour(0, Column::ValueColumn), blue);
    EXPECT_EQ(Text(0, Column::SetValueColumn), QStringLiteral("OFF"));
    EXPECT_EQ(Text(1, Column::ValueColumn), QStringLiteral("OFF"));
    EXPECT_EQ(TextColour(1, Column::ValueColumn), red);
    EXPECT_EQ(Text(1, Column::SetValueColumn), QStringLiteral("ON"));
    EXPECT_EQ(Text(2, Column::ValueColumn), QStringLiteral("0x2A"));
    EXPECT_EQ(TextColour(2, Column::ValueColumn), blue);
    EXPECT_EQ(Text(3, Column::ValueColumn), QStringLiteral("NULL"));
    EXPECT_EQ(TextColour(3, Column::ValueColumn), black);
    EXPECT_EQ(Text(4, Column::ValueColumn), QStringLiteral("???"));
    // The NULL row is not polled; the rows below it are.
    EXPECT_EQ(monitor->asked.size(), 4u);

    // Clicking a bit row's set-value button writes the opposite of its value as one bit, in area
    // 0, at the coil's Modbus address.
    ClickSetValue(0);
    ClickSetValue(1);
    ASSERT_EQ(monitor->writes.size(), 2u);
    EXPECT_EQ(monitor->writes[0].Value[0], 0);
    EXPECT_EQ(monitor->writes[1].Value[0], 1);
    EXPECT_EQ(monitor->writes[0].Width, 1);
    EXPECT_EQ(monitor->writes[0].Addr, kM0);
    EXPECT_EQ(monitor->writes[0].Area, 0);

    // With monitoring stopped, a refresh empties the value cells and the buttons write nothing.
    monitor->running = false;
    grid->RefreshValues();
    EXPECT_EQ(Text(0, Column::ValueColumn), QString());
    EXPECT_EQ(Text(3, Column::ValueColumn), QString());
    ClickSetValue(0);
    EXPECT_EQ(monitor->writes.size(), 2u);
}

TEST_F(WatchGridTest, SetValuesAreWrittenOnlyWhenTheyAreNumbersThatFit) {
    AddRows({QStringLiteral("D100"), QStringLiteral("D200"), QStringLiteral("T3")});
    Choose(1, Column::TypeColumn, Loaded(715));
    // Each case gives the row, the typed text and the little-endian bytes written. -1 and 65535
    // both give ffff, -32768 gives 0080, and 300 on T3 gives 2c01. 1.5 on the float row is
    // 0x3FC00000, written as two registers. 70000 overflows 16 bits, "12a" is not a number and
    // 1e39 is beyond a float, so all three are refused.
    const struct {
        int row;
        const char* typed;
        QByteArray bytes; // empty: refused with string 836
        uint16_t count;
    } cases[] = {
        {0, "-1", QByteArray::fromHex("ffff"), 1},
        {0, "65535", QByteArray::fromHex("ffff"), 1},
        {0, "-32768", QByteArray::fromHex("0080"), 1},
        {2, "300", QByteArray::fromHex("2c01"), 1},
        {1, "1.5", QByteArray::fromHex("0000c03f"), 2},
        {0, "70000", {}, 0},
        {0, "12a", {}, 0},
        {1, "1e39", {}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        // Cleared for each case so its writes are counted alone. The last case is refused, so no
        // writes remain after the loop.
        monitor->writes.clear();
        if (c.bytes.isEmpty())
            m_prompts.AnswerMessageBox(IDOK);
        Type(c.row, Column::SetValueColumn, QString::fromUtf8(c.typed));
        // The set-value cell is emptied after each entry, whether written or refused; a refusal
        // quotes the typed text after string 836.
        EXPECT_EQ(Text(c.row, Column::SetValueColumn), QString());
        if (c.bytes.isEmpty()) {
            EXPECT_TRUE(monitor->writes.empty());
            EXPECT_EQ(m_prompts.Shown().back().text, Loaded(836) + u'\'' + QString::fromUtf8(c.typed) + u'\'');
            continue;
        }
        ASSERT_EQ(monitor->writes.size(), 1u);
        const CModAddr& write = monitor->writes.front();
        EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(write.Value.data()), c.bytes.size()).toHex(),
                  c.bytes.toHex());
        EXPECT_EQ(write.Width, 16);
        EXPECT_EQ(write.Count, c.count);
        EXPECT_EQ(write.Area, 4);
    }
    EXPECT_EQ(monitor->writes.size(), 0u);

    // Typed while monitoring is off, the value stays in its cell and goes nowhere.
    monitor->running = false;
    Type(0, Column::SetValueColumn, QStringLiteral("5"));
    EXPECT_EQ(Text(0, Column::SetValueColumn), QStringLiteral("5"));
    EXPECT_TRUE(monitor->writes.empty());
}

// Three hundred D rows, each holding its own index. With sample arrays passed, RefreshValues
// records only the first 256 rows, D0 to D255, while still filling every row's value cell.
TEST_F(WatchGridTest, RefreshRecordsAtMost256Samples) {
    for (int i = 0; i < 300; ++i) {
        auto node = std::make_unique<CAddrMonitorNode>();
        node->Address = QStringLiteral("D%1").arg(i);
        grid->AddRowFromNode(table->Nodes.AddTail(std::move(node)));
    }
    for (uint16_t i = 0; i < 300; ++i)
        monitor->SetValue(16, kD0 + i, 4, 1, i);
    QStringList names;
    int count = 0;
    std::array<double, CStatusGridCtrl::kMaxSamples> values{};
    grid->RefreshValues(&names, &count, values.data());
    EXPECT_EQ(count, 256);
    ASSERT_EQ(names.size(), 256);
    EXPECT_EQ(names.back(), QStringLiteral("D255"));
    EXPECT_EQ(values[255], 255.0);
    // Rows past the last sample still show their value.
    EXPECT_EQ(Text(299, Column::ValueColumn), QStringLiteral("299"));
}

TEST_F(WatchGridTest, RowsAreInsertedAndRemovedWithTheirNodes) {
    AddRows({QStringLiteral("D1"), QStringLiteral("D2")});
    // InsertRow adds a row above the selected one: the new empty row lands before D2, and the
    // selection follows D2 to row 2. With nothing selected, InsertRow appends at the end.
    grid->selectRow(1);
    grid->InsertRow();
    EXPECT_EQ(NodeAddresses(), QStringList({"D1", "", "D2"}));
    EXPECT_TRUE(grid->selectionModel()->isRowSelected(2, QModelIndex()));
    grid->clearSelection();
    grid->InsertRow();
    EXPECT_EQ(NodeAddresses(), QStringList({"D1", "", "D2", ""}));

    grid->clearSelection();
    // Any selected cell marks its row for removal: cells in rows 0 and 2 remove D1 and D2 with
    // their nodes, leaving the two empty rows.
    grid->selectionModel()->select(grid->model()->index(0, 0), QItemSelectionModel::Select);
    grid->selectionModel()->select(grid->model()->index(2, 3), QItemSelectionModel::Select);
    grid->RemoveSelectedRows();
    EXPECT_EQ(NodeAddresses(), QStringList({"", ""}));
    EXPECT_EQ(grid->model()->rowCount(), 2);

    // RemoveAllRows empties the grid, but the table still holds its two nodes.
    grid->RemoveAllRows();
    EXPECT_EQ(grid->model()->rowCount(), 0);
    EXPECT_EQ(table->Nodes.GetCount(), 2);
}

// A stored node shows its width 32 and format 6 as stored, as strings 446 and 714. An address the
// grid does not recognise, Q1, shows as empty with no width choice.
TEST_F(WatchGridTest, StoredNodesShowAsStoredAndUnknownAddressesStayEmpty) {
    auto stored = std::make_unique<CAddrMonitorNode>();
    stored->Address = QStringLiteral("D7");
    stored->Symbol = QStringLiteral("kept");
    stored->Width = 32;
    stored->DataFormat = 6;
    grid->AddRowFromNode(table->Nodes.AddTail(std::move(stored)));
    auto unknown = std::make_unique<CAddrMonitorNode>();
    unknown->Address = QStringLiteral("Q1");
    grid->AddRowFromNode(table->Nodes.AddTail(std::move(unknown)));
    EXPECT_EQ(Text(0, Column::AddressColumn), QStringLiteral("D7"));
    EXPECT_EQ(Text(0, Column::SymbolColumn), QStringLiteral("kept"));
    EXPECT_EQ(Text(0, Column::WidthColumn), Loaded(446));
    EXPECT_EQ(Text(0, Column::TypeColumn), Loaded(714));
    EXPECT_EQ(Text(1, Column::AddressColumn), QString());
    EXPECT_FALSE(IsChoice(1, Column::WidthColumn));
}
