/*
 * Tests CLadderNodeModify, the dialog that binds a symbol to an address in one of the project's
 * symbol tables. The fixture replaces the project's tables with two system tables, each holding
 * SM0, and tests add user tables with AddUserTable. Define runs the dialog through m_prompts: it
 * types the address and comment, picks a table, presses OK and keeps the address the dialog
 * returns. Refusals are judged by the last recorded message, and successes by the row written and
 * the notices a Subscribe callback receives.
 */
#include "ladder/dialogs/CLadderNodeModify.h"
#include "project/CConfigCollection.h"
#include "project/CSymbolTableCollection.h"
#include "project/ProgramUnitDirectory.h"
#include "tests/ladder/CatalogLadderProject.h"
#include "tests/support/PelmiraDialogTest.h"

#include <QComboBox>
#include <QLineEdit>

namespace {

// Resource IDs of the dialog's controls, looked up through Control<T>(dialog, id).
constexpr int kAddressEdit = 1314;
constexpr int kCommentEdit = 1315;
constexpr int kSymbolEdit = 1316;
constexpr int kTableCombo = 1317;

class SymbolDefinitionTest : public PelmiraDialogTest {
protected:
    SymbolDefinitionTest() {
        // Clearing the project's tables first makes the two system tables indexes 0 and 1, so the
        // first user table added is always index 2.
        m_tables.RemoveAll();
        for (const char* name : {"系统符号", "特殊符号"}) {
            auto table = std::make_unique<CSymbolTable>();
            table->SetName(QString::fromUtf8(name));
            table->SetSystem(true);
            table->AddNode(std::make_unique<CSymbolNode>(QStringLiteral("SM0"), QStringLiteral("RUN"), QString()));
            m_tables.AddTable(std::move(table));
        }
        // Only the second system table's SM0 row is renamed to "ON"; the first keeps "RUN", the
        // name the system-symbol refusal uses.
        m_tables.GetTables().GetAt(1)->GetNodes().GetAt(0)->SetSymbol(QStringLiteral("ON"));
    }

    // A user table whose row 0 binds Y0 to "灯", followed by emptyRows blank rows; the refusal
    // tests check that row 1 stays blank.
    CSymbolTable& AddUserTable(const QString& name, int emptyRows) {
        auto table = std::make_unique<CSymbolTable>();
        table->SetName(name);
        table->AddNode(std::make_unique<CSymbolNode>(QStringLiteral("Y0"), QStringLiteral("灯"), QString()));
        for (int i = 0; i < emptyRows; ++i)
            table->AddNode(std::make_unique<CSymbolNode>());
        return *m_tables.AddTable(std::move(table));
    }

    // Runs the dialog for the symbol, enters address and comment, chooses the table and presses OK (then Cancel
    // when a refusal keeps it open). The dialog's answer.
    int Define(const QString& symbol, const QString& address, const QString& comment = QString(),
               const QString& table = QString(), bool refused = false) {
        CLadderNodeModify dlg(m_resources, symbol, m_tables, AddrTypes());
        m_prompts.DriveDialog([&](QDialog& dialog) {
            EXPECT_EQ(Control<QLineEdit>(dialog, kSymbolEdit)->text(), symbol);
            QTest::keyClicks(Control<QLineEdit>(dialog, kAddressEdit), address);
            Control<QLineEdit>(dialog, kCommentEdit)->insert(comment);
            if (!table.isEmpty())
                Control<QComboBox>(dialog, kTableCombo)->setCurrentText(table);
            if (refused)
                m_prompts.AnswerMessageBox(IDOK);
            Click(dialog, IDOK);
            // The dialog must still be open after OK exactly when a refusal is expected.
            EXPECT_EQ(dialog.isVisible(), refused);
            if (refused)
                Click(dialog, IDCANCEL);
        });
        const int answer = dlg.DoModal();
        // Read after DoModal; empty whenever the dialog was refused or cancelled.
        m_address = dlg.GetAddress();
        return answer;
    }

    const CAddrTypeTable& AddrTypes() { return GetProjectManager()->GetConfigCollection().AddrTypeTable; }
    QString LastMessage() const { return m_prompts.Shown().isEmpty() ? QString() : m_prompts.Shown().back().text; }

    CatalogLadderProject m_project;
    CSymbolTableCollection& m_tables = GetProjectManager()->GetSymbolTables();
    QString m_address;
};

// The cases cover a missing address, an invalid one, a symbol with a colon, a symbol that is
// itself an address, an address already bound, a user symbol in use and a system symbol's name.
TEST_F(SymbolDefinitionTest, RefusalsKeepTheDialogOpenAndWriteNothing) {
    CSymbolTable& user = AddUserTable(QStringLiteral("我的符号"), 1);
    const struct {
        QString symbol;
        const char* address;
        QString message;
    } cases[] = {
        {QStringLiteral("电机"), "", QStringLiteral("请输入地址！")},
        {QStringLiteral("电机"), "Q7", QStringLiteral("不合法的地址！")},
        {QStringLiteral("电机:1"), "M1", QStringLiteral("符号含有非法字符")},
        {QStringLiteral("D100"), "M1", QStringLiteral("地址或者数字不能作为符号使用！")},
        {QStringLiteral("电机"), "y0", QStringLiteral("该地址已定义符号！")},
        {QStringLiteral("灯"), "M1", QStringLiteral("该符号已被使用！")},
        {QStringLiteral("RUN"), "M1", QStringLiteral("系统符号已使用此名称，请重新输入！")},
    };
    // The lowercase "y0" case is refused as bound to Y0, so addresses compare without regard to
    // case.
    for (const auto& c : cases) {
        EXPECT_EQ(Define(c.symbol, QString::fromLatin1(c.address), QString(), QString(), true), IDCANCEL) << c.address;
        EXPECT_EQ(LastMessage(), c.message) << c.message.toStdString();
        EXPECT_TRUE(m_address.isEmpty());
        // A refusal neither fills the blank row nor appends one: the table keeps its two rows.
        EXPECT_TRUE(user.GetNodes().GetAt(1)->Addr().isEmpty());
        EXPECT_EQ(user.GetCount(), 2);
    }
}

// Subroutine PUMPS at P0.
class OneSubroutine : public ProgramUnitDirectory {
public:
    bool VisitUnits(const std::function<bool(const Unit&)>& visit) const override {
        return visit({kSubroutineUnit, QStringLiteral("P0"), QStringLiteral("PUMPS"), this});
    }
};

// Where an entry breaks more than one rule, the address's refusal comes before the symbol's, a system symbol's name
// stands where a symbol in use would, then a user symbol's name, then a subroutine's.
TEST_F(SymbolDefinitionTest, RefusalsComeInTheirOrder) {
    // Installed only for this test and cleared at its end, since the host keeps a pointer to this
    // local.
    const OneSubroutine units;
    m_project.host.units = &units;
    CSymbolTable& user = AddUserTable(QStringLiteral("我的符号"), 1);
    // A user row named like the subroutine, from a file written before such names were refused.
    user.AddNode(std::make_unique<CSymbolNode>(QStringLiteral("M5"), QStringLiteral("PUMPS"), QString()));
    const struct {
        const char* symbol;
        const char* address;
        QString message;
    } cases[] = {
        {"RUN", "Y0", QStringLiteral("该地址已定义符号！")},
        {"PUMPS", "Y0", QStringLiteral("该地址已定义符号！")},
        {"RUN", "M1", QStringLiteral("系统符号已使用此名称，请重新输入！")},
        {"PUMPS", "M1", QStringLiteral("该符号已被使用！")},
    };
    // Bound Y0 wins over both name clashes, and RUN is refused as a system symbol before any check
    // of symbols in use.
    for (const auto& c : cases) {
        EXPECT_EQ(Define(QString::fromLatin1(c.symbol), QString::fromLatin1(c.address), QString(), QString(), true),
                  IDCANCEL);
        EXPECT_EQ(LastMessage(), c.message) << c.symbol << " at " << c.address;
    }
    // Blanking that row's symbol leaves the subroutine as the only holder of PUMPS, so its own
    // refusal shows.
    user.GetNodes().GetAt(2)->SetSymbol(QString());
    EXPECT_EQ(Define(QStringLiteral("PUMPS"), QStringLiteral("M1"), QString(), QString(), true), IDCANCEL);
    EXPECT_EQ(LastMessage(), QStringLiteral("子程序已使用此名称或地址，不能作为符号使用！"));
    EXPECT_TRUE(user.GetNodes().GetAt(1)->Addr().isEmpty());
    m_project.host.units = nullptr;
}

// Defining into table 乙 fills its first blank row, row 1, upper-cases the address from m10 to M10
// and keeps its three rows; the subscription is notified once, with that table.
TEST_F(SymbolDefinitionTest, WritesTheFirstEmptyRowOfTheChosenTableUpperCased) {
    AddUserTable(QStringLiteral("甲"), 0);
    CSymbolTable& second = AddUserTable(QStringLiteral("乙"), 2);
    int notices = 0;
    const CSymbolTable* noticed = nullptr;
    auto subscription = m_tables.Subscribe([&](const CSymbolTable* rows) {
        ++notices;
        noticed = rows;
    });
    EXPECT_EQ(Define(QStringLiteral("电机"), QStringLiteral("m10"), QStringLiteral("主电机"), QStringLiteral("乙")),
              IDOK);
    EXPECT_EQ(m_address, QStringLiteral("M10"));
    const CSymbolNode& row = *second.GetNodes().GetAt(1);
    EXPECT_EQ(row.Addr(), QStringLiteral("M10"));
    EXPECT_EQ(row.Symbol(), QStringLiteral("电机"));
    EXPECT_EQ(row.Comment(), QStringLiteral("主电机"));
    EXPECT_EQ(second.GetCount(), 3);
    EXPECT_EQ(notices, 1);
    EXPECT_EQ(noticed, &second);

    // A full table gets a new row.
    CSymbolTable& first = *m_tables.GetTables().GetAt(2);
    EXPECT_EQ(Define(QStringLiteral("泵"), QStringLiteral("M11"), QString(), QStringLiteral("甲")), IDOK);
    // 甲 had only its Y0 row and no blank one, so the definition appended a second row.
    ASSERT_EQ(first.GetCount(), 2);
    EXPECT_EQ(first.GetNodes().GetAt(1)->Symbol(), QStringLiteral("泵"));
}

// With only system tables, constructing the dialog already adds a ten-row user table and selects
// it; Cancel keeps that table but defines nothing and returns no address.
TEST_F(SymbolDefinitionTest, MakesAUserTableWhenNoneExistsAndKeepsItOnCancel) {
    CLadderNodeModify dlg(m_resources, QStringLiteral("阀"), m_tables, AddrTypes());
    ASSERT_EQ(m_tables.GetTables().GetCount(), 3);
    const CSymbolTable& made = *m_tables.GetTables().GetAt(2);
    EXPECT_EQ(made.Name(), QStringLiteral("用户自定义符号表"));
    EXPECT_EQ(made.GetCount(), 10);
    m_prompts.DriveDialog([&](QDialog& dialog) {
        EXPECT_EQ(Control<QComboBox>(dialog, kTableCombo)->currentText(), QStringLiteral("用户自定义符号表"));
        QTest::keyClicks(Control<QLineEdit>(dialog, kAddressEdit), QStringLiteral("M3"));
        Click(dialog, IDCANCEL);
    });
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_TRUE(dlg.GetAddress().isEmpty());
    EXPECT_EQ(m_tables.GetTables().GetCount(), 3);
    EXPECT_EQ(m_tables.FindSymbolByName(QStringLiteral("阀")), nullptr);
}

} // namespace
