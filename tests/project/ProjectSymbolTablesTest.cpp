// The symbol tables in the project document: a new project's tables, section 2 of the project file, and the
// tables after a failed read.
#include "project/OperandText.h"
#include "tests/project/ProjectDocumentTest.h"
#include "tests/project/ProjectFixtures.h"

namespace {

class ProjectSymbolTablesTest : public ProjectDocumentTest {
protected:
    // Lists names in collection order with system tables marked, so one list comparison checks
    // both the order and which tables are system ones.
    static QStringList TableNames(CProjectManager& document) {
        QStringList names;
        for (const CSymbolTable* table : document.GetSymbolTables().GetTables())
            names << table->Name() + (table->IsSystem() ? QStringLiteral(" (system)") : QString());
        return names;
    }

    static void AddUserTable(CProjectManager& document, const QString& name, const QString& addr, const QString& symbol,
                             const QString& comment) {
        // A one-row user table; the collection takes ownership through the unique_ptr.
        auto table = std::make_unique<CSymbolTable>();
        table->SetName(name);
        table->AddNode(std::make_unique<CSymbolNode>(addr, symbol, comment));
        document.GetSymbolTables().AddTable(std::move(table));
    }

    const QStringList m_systemTables{QStringLiteral("系统特殊继电器 (system)"),
                                     QStringLiteral("系统特殊寄存器 (system)")};
};

} // namespace

TEST_F(ProjectSymbolTablesTest, OperandsResolveOnTheInstalledDocument) {
    MakeNewProject(3120);
    // Display mode 2 makes verification rewrite the operand as address and symbol, so "sm0"
    // becomes "SM0:SM_RUN". Mode 0, set below, shows the symbol alone.
    m_document.GetSoftwareConfig().EditorOption().displayMode = 2;

    QString operand = QStringLiteral("sm0");
    EXPECT_TRUE(m_document.GetVerifyCollection().LadderNodeVerify.VerifyOperand(1, 0, operand));
    EXPECT_EQ(operand, QStringLiteral("SM0:SM_RUN"));

    QString addr;
    QString symbol;
    // ResolveOperandText and FormatOperandDisplay take no document argument, so this checks that
    // they look symbols up in the installed one.
    ResolveOperandText(QStringLiteral("SM_RUN"), addr, symbol);
    EXPECT_EQ(addr + u'|' + symbol, QStringLiteral("SM0|SM_RUN"));
    m_document.GetSoftwareConfig().EditorOption().displayMode = 0;
    QString display;
    FormatOperandDisplay(display, QStringLiteral("SM0"), QString());
    EXPECT_EQ(display, QStringLiteral("SM_RUN"));
}

TEST_F(ProjectSymbolTablesTest, NewProjectHasTheSystemTablesAndOneUserTable) {
    MakeNewProject(3120);
    EXPECT_EQ(TableNames(m_document), m_systemTables + QStringList{QStringLiteral("用户自定义符号表")});
    // The user table, last in the list, starts with ten rows.
    EXPECT_EQ(m_document.GetSymbolTables().GetTables().GetTail()->GetCount(), 10);
}

TEST_F(ProjectSymbolTablesTest, UserTablesSurviveSaveAndReopenAfterTheSystemTables) {
    MakeNewProject(3140);
    m_document.GetSymbolTables().RemoveAll();
    AddUserTable(m_document, QStringLiteral("电机"), QStringLiteral("D10"), QStringLiteral("Speed"),
                 QStringLiteral("主轴速度"));
    AddUserTable(m_document, QStringLiteral("Lamps"), QStringLiteral("Y0"), QStringLiteral("Lamp"), QString());
    const QString path = WorkFile(QStringLiteral("symbols.szp"));
    ASSERT_TRUE(m_document.WriteProjectFile(path));

    CProjectManager reader;
    // Makes the reader the installed document while it reads and while it is checked.
    const ProjectManagerScope current(&reader);
    ASSERT_TRUE(reader.ReadProjectFile(path));
    // The read-back list has the system tables first, then the user tables in the order they were
    // added.
    EXPECT_EQ(TableNames(reader), m_systemTables + QStringList({"电机", "Lamps"}));
    // The lookup by name also links the node back to its owning table, which GetTable checks.
    const CSymbolNode* speed = reader.GetSymbolTables().FindSymbolByName(QStringLiteral("Speed"));
    ASSERT_NE(speed, nullptr);
    EXPECT_EQ(speed->Addr(), QStringLiteral("D10"));
    EXPECT_EQ(speed->Comment(), QStringLiteral("主轴速度"));
    EXPECT_EQ(speed->GetTable()->Name(), QStringLiteral("电机"));
}

TEST_F(ProjectSymbolTablesTest, SectionTwoHoldsOnlyTheUserTables) {
    MakeNewProject(3120);
    m_document.GetSymbolTables().RemoveAll();
    AddUserTable(m_document, QStringLiteral("T"), QStringLiteral("D1"), QStringLiteral("S"), QStringLiteral("C"));
    const QString path = WorkFile(QStringLiteral("section.szp"));
    ASSERT_TRUE(m_document.WriteProjectFile(path));

    // Signature, version, model ID and the settings record, then section 2.
    const CProjectSetting& setting = m_document.GetSetting();
    ProjectFileBytes expected = ProjectFixtures::Header(10, 3120);
    expected.Int32(1).UInt16(setting.Version).Unicode(setting.Description).Unicode(setting.UploadPassword);
    expected.Int32(setting.AllowUpload ? 1 : 0);
    // Section 2 is a table count, then for each table its class tag, name and node count, then
    // each node's class tag followed by address, symbol and comment.
    expected.Count(1).NewClass("CSymbolTable").Unicode("T").Count(1).NewClass("CSymbolNode");
    expected.Unicode("D1").Unicode("S").Unicode("C");
    // Compares only the file's prefix of the expected length, and as hex so a mismatch shows which
    // byte differs.
    EXPECT_EQ(ReadFile(path).left(expected.Bytes().size()).toHex(), expected.Bytes().toHex());
}

TEST_F(ProjectSymbolTablesTest, FailedReadLeavesNoTables) {
    MakeNewProject(3120);
    QByteArray damaged = ProjectFixtures::CurrentFile();
    // Cutting two bytes from the end makes the read fail. The one queued answer closes the error
    // message it reports.
    damaged.chop(2);
    AnswerMessages(1);
    EXPECT_FALSE(m_document.ReadProjectFile(WriteWorkFile(QStringLiteral("cut.szp"), damaged)));
    // No project or table may remain after the failure, even though a project was open before it.
    ExpectClosed(m_document);
}
