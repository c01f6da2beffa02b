/*
 * Tests CSymbolTableCollection on SymbolTableFixture. LoadSystemSymbols fills system tables from a
 * device type's symbol files and replaces every table held, while ReloadSystemSymbols replaces
 * only the system tables and keeps the user tables after them. Only user tables are written to a
 * project stream, so reopening a project means loading the system tables first and then the
 * stream. The tests also cover notices sent as tables leave, lookups that take the first match in
 * list order, and the stream's byte layout.
 */
#include "platform/Archive.h"
#include "platform/MemFile.h"
#include "platform/PromptPort.h"
#include "project/CDeviceTypeCollection.h"
#include "tests/project/SymbolTableFixture.h"
#include "tests/support/ArchiveBytes.h"

#include <functional>
#include "tests/support/TestPaths.h"

namespace {

using ArchiveBytes::LoadInto;
using ArchiveBytes::Stored;

// Renders each node as Addr|Symbol|Comment in list order, so a row with no fields shows as ||.
QStringList Rows(const CSymbolTable& table) {
    QStringList rows;
    for (const CSymbolNode* node : table.GetNodes())
        rows << node->Addr() + u'|' + node->Symbol() + u'|' + node->Comment();
    return rows;
}

} // namespace

TEST_F(SymbolTableFixture, SystemTablesAreReadAsWritten) {
    ASSERT_TRUE(m_symbols.LoadSystemSymbols(m_alpha));
    EXPECT_EQ(TableNames(m_symbols), QStringList({"特殊继电器 (system)", "ggggg (system)"}));
    const CSymbolTable& first = *m_symbols.GetTables().GetHead();
    // The two adjacent literals join into one row, so the text after NoAddr is that row's comment;
    // the spaces and lower case of sm1 show that addresses are kept as written.
    EXPECT_EQ(Rows(first), QStringList({"SM0|SM_RUN|运行时为ON", " sm1 |Lower case kept|",
                                        "|NoAddr|"
                                        "attribute names keep their case",
                                        "D100|SysSpeed|shared with a user table"}));
    EXPECT_EQ(Rows(*m_symbols.GetTables().GetTail()), QStringList({"SD10|SD_SCAN|扫描时间"}));
}

TEST_F(SymbolTableFixture, MissingFileLeavesNoTables) {
    ASSERT_TRUE(m_symbols.LoadSystemSymbols(m_alpha));
    // A failed load still drops the tables already held.
    EXPECT_FALSE(m_symbols.LoadSystemSymbols(m_gamma));
    EXPECT_TRUE(m_symbols.GetTables().IsEmpty());
}

TEST_F(SymbolTableFixture, ReloadPutsTheNewSystemTablesBeforeTheUserTables) {
    ASSERT_TRUE(m_symbols.LoadSystemSymbols(m_alpha));
    UserTable(m_symbols, "U1", {{"D0", "A", ""}});
    UserTable(m_symbols, "U2", {{"D1", "B", ""}});

    // Beta's system table goes in front of U1 and U2.
    EXPECT_TRUE(m_symbols.ReloadSystemSymbols(m_beta));
    EXPECT_EQ(TableNames(m_symbols), QStringList({"Beta (system)", "U1", "U2"}));

    // A failed reload removes the old system tables but keeps the user tables, and their lookups
    // go on working.
    EXPECT_FALSE(m_symbols.ReloadSystemSymbols(m_gamma));
    EXPECT_EQ(TableNames(m_symbols), QStringList({"U1", "U2"}));
    EXPECT_EQ(m_symbols.FindSymbolByName(QStringLiteral("B"))->Addr(), QStringLiteral("D1"));
}

// For each way of removing tables, the second callback must hear of every leaving table while
// GetTables still lists it and before the first callback counts the one change. Load and
// remove-all take the user table as well, reload takes only the system tables, and take removes
// only the tail.
TEST_F(SymbolTableFixture, EveryTableThatGoesIsToldWhileTheCollectionStillHoldsIt) {
    const struct {
        const char* name;
        std::function<void(CSymbolTableCollection&)> remove;
        QStringList leaving;
    } cases[] = {
        {"reload",
         [this](CSymbolTableCollection& symbols) { symbols.ReloadSystemSymbols(m_beta); },
         {"特殊继电器", "ggggg"}},
        {"load",
         [this](CSymbolTableCollection& symbols) { symbols.LoadSystemSymbols(m_beta); },
         {"特殊继电器", "ggggg", "U1"}},
        {"remove all", [](CSymbolTableCollection& symbols) { symbols.RemoveAll(); }, {"特殊继电器", "ggggg", "U1"}},
        {"take", [](CSymbolTableCollection& symbols) { symbols.TakeTable(symbols.GetTables().GetTail()); }, {"U1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each pass starts again from alpha's system tables and one user table, whatever the
        // previous pass removed.
        ASSERT_TRUE(m_symbols.LoadSystemSymbols(m_alpha));
        UserTable(m_symbols, "U1", {{"D0", "A", ""}});
        QStringList told;
        int changes = 0;
        // The subscription is held for the whole pass; the first callback counts change notices
        // and the second checks each leaving table.
        const auto subscription = m_symbols.Subscribe([&changes](const CSymbolTable*) { ++changes; },
                                                      [&](const CSymbolTable& leaving) {
                                                          // A change already counted would mean the leaving
                                                          // notice came too late.
                                                          EXPECT_EQ(changes, 0) << "told after the change";
                                                          bool held = false;
                                                          for (const CSymbolTable* table : m_symbols.GetTables())
                                                              held = held || table == &leaving;
                                                          EXPECT_TRUE(held);
                                                          told << leaving.Name();
                                                      });
        c.remove(m_symbols);
        EXPECT_EQ(told, c.leaving);
        EXPECT_EQ(changes, 1);
    }
}

TEST_F(SymbolTableFixture, NewUserTableHasItsNameAndTenEmptyRows) {
    // Stubs string 720 so the new table's name can be checked, and the loader is reset right away
    // so that later code does not see the stub.
    PromptPort::SetStringLoader([](int id) { return id == 720 ? QStringLiteral("用户自定义符号表") : QString(); });
    const CSymbolTable* table = m_symbols.AddUserSymbolTable();
    PromptPort::ResetStringLoader();
    EXPECT_EQ(table->Name(), QStringLiteral("用户自定义符号表"));
    EXPECT_FALSE(table->IsSystem());
    // A new user table starts with ten empty rows.
    EXPECT_EQ(Rows(*table), QStringList(10, QStringLiteral("||")));
}

TEST_F(SymbolTableFixture, ProjectStreamHoldsOnlyUserTablesAndReloadsThemAfterTheSystemTables) {
    ASSERT_TRUE(m_symbols.LoadSystemSymbols(m_alpha));
    UserTable(m_symbols, "电机", {{"D10", "Speed", "主轴速度"}, {"", "", ""}, {"M0", "Start", "启动"}});
    UserTable(m_symbols, "Second", {{"Y0", "Lamp", ""}});
    const QByteArray bytes = Stored(m_symbols);
    // The system symbol SM_RUN is not in the stream, which holds only the user tables.
    EXPECT_FALSE(bytes.contains(QStringLiteral("SM_RUN").toUtf8()));

    CSymbolTableCollection reopened;
    ASSERT_TRUE(reopened.LoadSystemSymbols(m_alpha));
    // The stream's tables go after the system tables loaded first, keeping their stored order and
    // rows, including the empty middle row.
    LoadInto(reopened, bytes);
    EXPECT_EQ(TableNames(reopened), QStringList({"特殊继电器 (system)", "ggggg (system)", "电机", "Second"}));
    EXPECT_EQ(Rows(*reopened.GetTables().GetAt(2)), QStringList({"D10|Speed|主轴速度", "||", "M0|Start|启动"}));
    EXPECT_EQ(Rows(*reopened.GetTables().GetAt(3)), QStringList({"Y0|Lamp|"}));
    // A loaded node points back at the table it was read into.
    EXPECT_EQ(reopened.FindSymbolByName(QStringLiteral("Lamp"))->GetTable(), reopened.GetTables().GetAt(3));
    // Storing the reopened collection gives the same bytes again.
    EXPECT_EQ(Stored(reopened), bytes);
}

TEST_F(SymbolTableFixture, StreamLayoutUsesTheClassNames) {
    UserTable(m_symbols, "T", {{"D1", "S", "C"}});
    // Table count 1; new class "CSymbolTable"; name "T"; node count 1; new class "CSymbolNode"; three strings.
    const QByteArray expected = QByteArray::fromHex("0100"
                                                    "ffff0000"
                                                    "0c00") +
                                "CSymbolTable" +
                                QByteArray::fromHex("fffeff01"
                                                    "5400"
                                                    "0100"
                                                    "ffff0000"
                                                    "0b00") +
                                "CSymbolNode" +
                                QByteArray::fromHex("fffeff02"
                                                    "44003100"
                                                    "fffeff01"
                                                    "5300"
                                                    "fffeff01"
                                                    "4300");
    // Compared as hex so that a mismatch prints readable bytes.
    EXPECT_EQ(Stored(m_symbols).toHex(), expected.toHex());
}

TEST_F(SymbolTableFixture, NodeStoredTwiceInATableLoadsOnce) {
    CSymbolNode repeated(QStringLiteral("D1"), QStringLiteral("Twice"), QString());
    CSymbolNode other(QStringLiteral("D2"), QStringLiteral("Once"), QString());
    // The stream of a table whose node list refers to one node twice.
    CMemFile handMade;
    {
        CArchive ar(handMade, CArchive::store);
        ar << QStringLiteral("Dup");
        // The count says three, though only two distinct nodes follow; the third write refers to
        // the first node again.
        ar.WriteCount(3);
        ar.WriteObject(&repeated);
        ar.WriteObject(&other);
        ar.WriteObject(&repeated);
        ar.Close();
    }
    // Rewound so that the load reads from the start of what was written.
    handMade.SeekToBegin();
    CSymbolTable loaded;
    {
        CArchive ar(handMade, CArchive::load);
        loaded.Serialize(ar);
    }
    // The repeated node appears only once.
    EXPECT_EQ(Rows(loaded), QStringList({"D1|Twice|", "D2|Once|"}));
    EXPECT_EQ(loaded.FindNodeBySymbol(QStringLiteral("Twice"))->GetTable(), &loaded);
}

TEST_F(SymbolTableFixture, TruncatedStreamRaisesTheArchiveError) {
    UserTable(m_symbols, "T", {{"D1", "S", "C"}});
    const QByteArray bytes = Stored(m_symbols);
    CSymbolTableCollection damaged;
    // Cutting the last three bytes ends the stream inside the last stored string, so loading
    // throws CArchiveException.
    EXPECT_THROW(LoadInto(damaged, bytes.left(bytes.size() - 3)), CArchiveException);
}

TEST_F(SymbolTableFixture, LookupsTakeTheFirstMatchSystemTablesFirst) {
    ASSERT_TRUE(m_symbols.LoadSystemSymbols(m_alpha));
    CSymbolTable* user = UserTable(m_symbols, "U", {{"D100", "Speed", ""}, {"D100", "Speed2", ""}, {"D7", "", ""}});
    // System tables come first, so D100 finds SysSpeed rather than the user row Speed.
    EXPECT_EQ(m_symbols.FindSymbolByAddress(QStringLiteral("D100"))->Symbol(), QStringLiteral("SysSpeed"));
    // Within one table, the first of two rows with the same address wins.
    EXPECT_EQ(user->FindNodeByAddress(QStringLiteral("D100"))->Symbol(), QStringLiteral("Speed"));
    EXPECT_EQ(m_symbols.FindSymbolByName(QStringLiteral("Speed2"))->Addr(), QStringLiteral("D100"));
    // Exact and case-sensitive.
    EXPECT_EQ(m_symbols.FindSymbolByAddress(QStringLiteral("d100")), nullptr);
    EXPECT_EQ(m_symbols.FindSymbolByName(QStringLiteral("speed")), nullptr);
    // An empty text finds the first row with that field empty: the system row without "Addr".
    EXPECT_EQ(m_symbols.FindSymbolByAddress(QString())->Symbol(), QStringLiteral("NoAddr"));
    // None of the system rows has an empty symbol, so the user row D7 is the first match.
    EXPECT_EQ(m_symbols.FindSymbolByName(QString())->Addr(), QStringLiteral("D7"));
}

TEST_F(SymbolTableFixture, LookupsFollowEveryChangeOfTheRows) {
    CSymbolTable* table = UserTable(m_symbols, "U", {{"D1", "A", ""}, {"D2", "B", ""}});
    CSymbolNode* b = m_symbols.FindSymbolByName(QStringLiteral("B"));
    ASSERT_NE(b, nullptr);

    // Renaming B to A leaves two rows named A, and the earlier D1 still wins.
    b->SetSymbol(QStringLiteral("A"));
    EXPECT_EQ(m_symbols.FindSymbolByName(QStringLiteral("B")), nullptr);
    EXPECT_EQ(m_symbols.FindSymbolByName(QStringLiteral("A"))->Addr(), QStringLiteral("D1"));

    CSymbolNode* inserted =
        table->InsertNodeBefore(table->GetNodes().GetHead(), std::make_unique<CSymbolNode>("D0", "A", ""));
    // Inserted at the head, the new row becomes the first match for A.
    EXPECT_EQ(m_symbols.FindSymbolByName(QStringLiteral("A")), inserted);

    inserted->SetAddr(QStringLiteral("D9"));
    // The address lookup follows SetAddr: the new address finds the row and the old one finds
    // nothing.
    EXPECT_EQ(m_symbols.FindSymbolByAddress(QStringLiteral("D9")), inserted);
    EXPECT_EQ(m_symbols.FindSymbolByAddress(QStringLiteral("D0")), nullptr);

    // TakeNode hands back ownership and detaches the node, so its address is no longer found.
    std::unique_ptr<CSymbolNode> taken = table->TakeNode(inserted);
    EXPECT_EQ(taken->GetTable(), nullptr);
    EXPECT_EQ(m_symbols.FindSymbolByAddress(QStringLiteral("D9")), nullptr);
    taken->SetAddr(QStringLiteral("D8")); // no table to tell any more

    // A node that is not in the table is appended.
    CSymbolNode* appended = table->InsertNodeBefore(taken.get(), std::make_unique<CSymbolNode>("D5", "E", ""));
    EXPECT_EQ(table->GetNodes().GetTail(), appended);
    EXPECT_EQ(m_symbols.FindSymbolByName(QStringLiteral("E")), appended);
}

TEST(ShippedSystemSymbols, EveryModelHasItsSystemTables) {
    // Reads the real symbol files of the built program, checking that each device type loads two
    // system tables with SM_RUN at SM0 in a system table.
    const ProgramFolder::ScopedOverride folder(TestPaths::BuiltProgram());
    CDeviceTypeCollection models;
    ASSERT_TRUE(models.LoadDeviceTypes());
    ASSERT_GT(models.GetCount(), 0);
    for (int i = 0; i < models.GetCount(); ++i) {
        CSymbolTableCollection symbols;
        EXPECT_TRUE(symbols.LoadSystemSymbols(*models.GetAt(i))) << models.GetAt(i)->Name.toStdString();
        EXPECT_EQ(symbols.GetTables().GetCount(), 2);
        const CSymbolNode* run = symbols.FindSymbolByName(QStringLiteral("SM_RUN"));
        ASSERT_NE(run, nullptr);
        EXPECT_EQ(run->Addr(), QStringLiteral("SM0"));
        EXPECT_TRUE(run->GetTable()->IsSystem());
    }
}
