// Export and import of a symbol table as CSV through the view's commands.
#include "platform/TextCodec.h"
#include "project/NameCapture.h"
#include "project/SymbolCsvFile.h"
#include "project/SymbolEditorStrings.h"
#include "tests/project/SymbolEditorFixture.h"
#include "tests/project/WithoutPermissionOverride.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <sys/stat.h>

using namespace SymbolEditorStrings;

namespace {

// Command IDs of the view's import and export entries, sent through Execute and OnCmdMsg.
constexpr unsigned kImport = CSymbolTableView::kImportTable;
constexpr unsigned kExport = CSymbolTableView::kExportTable;
// The filter both file dialogs must receive, in the pipe-separated form ending with a double bar.
const QString kFilter = QStringLiteral("Project File (*.csv)|*.csv||");

class SymbolCsvTransferTest : public SymbolEditorFixture {
protected:
    // Stores each "addr|symbol|comment" string into the row of its index. Every string needs both
    // bars, or fields[2] does not exist.
    void Fill(const QStringList& rows) {
        for (int row = 0; row < rows.size(); ++row) {
            const QStringList fields = rows[row].split(u'|');
            Model().StoreEntry(row, fields[0], fields[1], fields[2]);
        }
    }
    // Imports a file holding these lines (UTF-8 text, written as GBK).
    void Import(const QByteArray& utf8Lines) {
        const QString path = m_folder.filePath(QStringLiteral("in.csv"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(TextCodec::ToOem(QString::fromUtf8(utf8Lines)));
        file.close();
        // The dialog answer is queued before Execute, because the command opens the dialog.
        m_prompts.AnswerFileDialog(path);
        ASSERT_TRUE(Execute(kImport));
    }
    // Drops the all-empty "||" rows, so the checks ignore the table's blank rows.
    QStringList Filled() const {
        QStringList rows = Rows();
        rows.removeAll(QStringLiteral("||"));
        return rows;
    }

    QTemporaryDir m_folder;
};

} // namespace

TEST_F(SymbolCsvTransferTest, ExportWritesGbkLinesOfAddressedRowsWhichImportReadsBack) {
    // Only the first and third of these rows have an address and are written. The comma in the
    // third comment goes out unquoted.
    Fill({"D10|速度|主电机速度", "|孤|没有地址", "M0|启停|按钮,左", "||"});
    const QString chosen = m_folder.filePath(QStringLiteral("list"));
    m_prompts.AnswerFileDialog(chosen);
    // Answers the message shown after the export.
    m_prompts.AnswerMessageBox(IDOK);

    ASSERT_TRUE(Execute(kExport));
    // Exactly two prompts: the save dialog, then the export message.
    ASSERT_EQ(m_prompts.Shown().size(), 2);
    EXPECT_EQ(m_prompts.Shown()[0].kind, ShownPrompt::Kind::FileDialog);
    EXPECT_EQ(m_prompts.Shown()[0].fileMode, FileDialogMode::Save);
    EXPECT_EQ(m_prompts.Shown()[0].filter, kFilter);
    EXPECT_EQ(Messages(), QStringList{Text(kExported)});
    // The chosen name had no ending, so ".csv" was appended.
    QFile written(chosen + QStringLiteral(".csv"));
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), TextCodec::ToOem(QStringLiteral("D10,速度,主电机速度\r\nM0,启停,按钮,左\r\n")));

    // Into a new table: the comma splits the comment, of which the first part stays.
    CSymbolTable* fresh = project.GetSymbolTables().AddUserSymbolTable();
    CSymbolTableDoc freshDocument;
    freshDocument.SetTable(&project, fresh);
    CSymbolTableView freshView(m_resources, freshDocument);
    // The names exist in the first table, which the import leaves alone.
    project.GetSymbolTables().TakeTable(table).reset();
    m_prompts.AnswerFileDialog(written.fileName());
    // The update handler must enable Import before the command is sent.
    CCmdUI state(kImport);
    freshView.OnCmdMsg(kImport, CmdMsg::Update, &state);
    ASSERT_TRUE(state.IsEnabled());
    freshView.OnCmdMsg(kImport, CmdMsg::Command, nullptr);
    EXPECT_EQ(m_prompts.Shown().back().filter, kFilter);
    EXPECT_EQ(m_prompts.Shown().back().fileMode, FileDialogMode::Open);
    // The two lines fill the first two rows and the table still has ten rows, with row 2 left
    // empty.
    ASSERT_EQ(fresh->GetCount(), 10);
    EXPECT_EQ(fresh->GetNodes().GetAt(0)->Comment(), QStringLiteral("主电机速度"));
    EXPECT_EQ(fresh->GetNodes().GetAt(1)->Addr() + u'|' + fresh->GetNodes().GetAt(1)->Symbol() + u'|' +
                  fresh->GetNodes().GetAt(1)->Comment(),
              QStringLiteral("M0|启停|按钮"));
    EXPECT_TRUE(fresh->GetNodes().GetAt(2)->Addr().isEmpty());
}

TEST_F(SymbolCsvTransferTest, ExportAppendsCsvUnlessTheExtensionIsExactlyCsv) {
    const struct {
        const char* chosen;
        const char* written;
    } cases[] = {{"list", "list.csv"},
                 {"list.CSV", "list.CSV.csv"},
                 {"list.csv", "list.csv"},
                 {"a.b/list", "a.b/list.csv"},
                 {"list.", "list..csv"}};
    // ".csv" is added unless the name already ends in lowercase ".csv". An uppercase ending or a
    // dot in a folder name does not count, and a trailing dot gives "list..csv".
    for (const auto& c : cases)
        EXPECT_EQ(SymbolCsvFile::ExportPath(QString::fromLatin1(c.chosen)), QString::fromLatin1(c.written)) << c.chosen;

    Fill({"D1|One|"});
    // The same rule holds through the command: "list.CSV" is written as "list.CSV.csv".
    m_prompts.AnswerFileDialog(m_folder.filePath(QStringLiteral("list.CSV")));
    m_prompts.AnswerMessageBox(IDOK);
    ASSERT_TRUE(Execute(kExport));
    EXPECT_TRUE(QFile::exists(m_folder.filePath(QStringLiteral("list.CSV.csv"))));
    EXPECT_FALSE(QFile::exists(m_folder.filePath(QStringLiteral("list.CSV"))));
}

TEST_F(SymbolCsvTransferTest, AFailedExportSaysSoOnlyAndKeepsTheOldFile) {
    WithoutPermissionOverride asUser;
    Fill({"D1|One|"});
    const QString locked = m_folder.filePath(QStringLiteral("locked"));
    ASSERT_TRUE(QDir().mkdir(locked));
    QFile old(locked + QStringLiteral("/list.csv"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();
    // The folder becomes read-only after the old file is written into it. The export to that file
    // must still fail and leave "old" in place.
    ASSERT_EQ(chmod(QFile::encodeName(locked).constData(), 0555), 0);
    // A folder whose name ends in ".csv" gets no ending added, so the export aims at the folder
    // itself.
    const QString directory = m_folder.filePath(QStringLiteral("folder.csv"));
    ASSERT_TRUE(QDir().mkdir(directory));

    for (const QString& chosen : {locked + QStringLiteral("/list.csv"), directory}) {
        m_prompts.AnswerFileDialog(chosen);
        m_prompts.AnswerMessageBox(IDOK);
        ASSERT_TRUE(Execute(kExport));
        // Each failure shows the not-written message, and the exported message never appears.
        EXPECT_EQ(Messages().back(), Text(kFileNotWritten)) << chosen.toStdString();
    }
    EXPECT_FALSE(Messages().contains(Text(kExported)));
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), QByteArray("old"));
    // Gives the folder back its write permission so the temporary folder can be removed.
    chmod(QFile::encodeName(locked).constData(), 0755);
}

TEST_F(SymbolCsvTransferTest, ImportFillsTheEmptyRowsInOrderThenAppendsRows) {
    // Row 0 is empty and row 1 is filled, so the imported lines must go around row 1.
    Fill({"||", "D1|One|first"});
    QByteArray lines;
    for (int i = 2; i <= 12; ++i)
        lines += QStringLiteral("D%1,S%1,c%1\n").arg(i).toUtf8();
    // Two blank lines, one LF and one CRLF, add no rows.
    lines += "\n\r\nD13,S13,c13\r\n";
    // Cleared so the check at the end shows that the import set the flag.
    project.SetModified(false);
    Import(lines);

    EXPECT_TRUE(Messages().isEmpty());
    // Twelve lines reach the table. They take the empty rows in order, skipping row 1, and the
    // rest are appended, ending at 13 rows.
    ASSERT_EQ(table->GetCount(), 13);
    EXPECT_EQ(Rows().at(0), QStringLiteral("D2|S2|c2"));
    EXPECT_EQ(Rows().at(1), QStringLiteral("D1|One|first"));
    EXPECT_EQ(Rows().at(2), QStringLiteral("D3|S3|c3"));
    EXPECT_EQ(Rows().at(12), QStringLiteral("D13|S13|c13"));
    // The grid shows the same rows as the model.
    EXPECT_EQ(GridRows(), Rows());
    EXPECT_TRUE(project.IsModified());
}

TEST_F(SymbolCsvTransferTest, DuplicatesInTheTableAreReplacedOnlyWhenTheUserSaysYes) {
    Fill({"D10|Speed|a", "D11|Slow|b"});
    QStringList questions;
    // Makes a handler that checks the box offers Yes and No, records its text and returns the
    // given button.
    const auto answer = [&questions](int button) {
        return [&questions, button](const MessageBoxRequest& request) {
            EXPECT_EQ(MessageBoxButtons(request.style), unsigned{MB_YESNO});
            questions << request.text;
            return button;
        };
    };
    // One answer per conflicting line, in order: D10's address, then Slow's symbol, then D11
    // together with New, a name the first line put in the table. The No drops the D12 line.
    m_prompts.AnswerMessageBox(answer(IDYES));
    m_prompts.AnswerMessageBox(answer(IDNO));
    m_prompts.AnswerMessageBox(answer(IDYES));
    Import("D10,New,c\nD12,Slow,d\nD11,New,e\nD13,Fresh,f\n");

    EXPECT_EQ(questions, QStringList({Text(kSameAddressQuote) + "D10" + Text(kReplaceQuestionEnd),
                                      Text(kSameSymbolQuote) + "Slow" + Text(kReplaceQuestionEnd),
                                      Text(kSameAddressQuote) + "D11" + Text(kAndSymbolQuote) + "New" +
                                          Text(kReplaceQuestionEnd)}));
    EXPECT_EQ(questions[0], QStringLiteral("存在相同的地址“D10”，是否要替换？"));
    // Yes to both: the symbol's row is emptied, the address's row takes the line; the next line goes into the
    // first empty row.
    EXPECT_EQ(Filled(), QStringList({"D13|Fresh|f", "D11|New|e"}));
}

TEST_F(SymbolCsvTransferTest, LinesThatFailTheChecksAreDroppedWithTheirMessage) {
    const struct {
        const char* line;
        int message;
    } refused[] = {
        {"Q5,Fine,", kInvalidAddress},
        {"D1,a:b,", kInvalidSymbolCharacter},
        {"D1,K5,", kSymbolIsOperand},
        {"X0,Other,", kDuplicateAddress},                    // only the system table has X0
        {"D2,启动,", NameCapture::kSymbolNamesSystemSymbol}, // the name of a system table's row
    };
    QByteArray lines;
    // Each refused line shows its own message and needs one OK. The lowercase, zero-padded "d007"
    // passes and is stored as "D7" in row 0.
    for (const auto& c : refused) {
        lines += QByteArray(c.line) + "\n";
        m_prompts.AnswerMessageBox(IDOK);
    }
    lines += "d007,Seven,ok\n";
    Import(lines);

    QStringList expected;
    for (const auto& c : refused)
        expected << Text(c.message);
    EXPECT_EQ(Messages(), expected);
    EXPECT_EQ(Filled(), QStringList{"D7|Seven|ok"});
    EXPECT_EQ(Rows().at(0), QStringLiteral("D7|Seven|ok"));
    // The line that named the system table's symbol left the system table unchanged.
    EXPECT_EQ(systemTable->GetNodes().GetHead()->Symbol(), QStringLiteral("启动"));
}

TEST_F(SymbolCsvTransferTest, AFileThatCannotBeReadIsReportedAndChangesNothing) {
    const QString fifo = m_folder.filePath(QStringLiteral("pipe.csv"));
    // A named pipe must be reported as unreadable, just like a missing file and a folder.
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    for (const QString& path : {m_folder.filePath(QStringLiteral("missing.csv")), m_folder.path(), fifo}) {
        m_prompts.AnswerFileDialog(path);
        m_prompts.AnswerMessageBox(IDOK);
        ASSERT_TRUE(Execute(kImport));
        EXPECT_EQ(Messages().back(), Text(kFileNotRead)) << path.toStdString();
    }
    EXPECT_TRUE(Filled().isEmpty());

    // Cancel in the file dialog does nothing.
    m_prompts.AnswerFileDialog(QString());
    ASSERT_TRUE(Execute(kImport));
    // Cancelling adds no message, so the count stays at the three failures above.
    EXPECT_EQ(Messages().size(), 3);
}

TEST_F(SymbolCsvTransferTest, AFilePastAReadingLimitIsRefusedWithTheLimitsMessageAlone) {
    const struct {
        const char* name;
        QByteArray text;
        qint64 size; // the file's size when larger than the text, as a hole
        QString message;
    } cases[] = {
        {"a line of more than 64 KiB", "D0,a,b\n" + QByteArray(65'537, 'x') + "\n", 0, Text(986).arg(2).arg(65'536)},
        {"more than 1,048,576 lines", QByteArray(1'048'577, '\n'), 0, Text(987).arg(1'048'576)},
        {"more than 64 MiB", "D0,a,b\n", (qint64(64) << 20) + 1, Text(985).arg(64)},
    };
    // Each case passes one limit: a second line of 65,537 bytes, 1,048,577 lines, or a file one
    // byte past 64 MiB. The last is made by resizing, which leaves a hole instead of written data.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = m_folder.filePath(QStringLiteral("large.csv"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(c.text);
        if (c.size > 0) {
            ASSERT_TRUE(file.resize(c.size));
        }
        file.close();
        // Counting the messages first lets the check see that this import adds exactly one
        // message, the limit's.
        const qsizetype shown = Messages().size();
        m_prompts.AnswerFileDialog(path);
        m_prompts.AnswerMessageBox(IDOK);
        ASSERT_TRUE(Execute(kImport));
        EXPECT_EQ(Messages().mid(shown), QStringList{c.message});
        // The refused file leaves every row empty, the D0 line included.
        EXPECT_TRUE(Filled().isEmpty());
    }
}
