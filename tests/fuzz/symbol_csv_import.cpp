// Symbol CSV files imported into a new user table of the seed project, as the symbol editor's import runs: the
// file read from disk, each line checked and stored in the next empty row, or its duplicate replaced when the
// user says so. The first byte answers the replace questions Yes (bit 0) or No; the rest is the file. Every
// row the import leaves holds a valid entry that no other row of the project holds, the table stores and reads
// back byte for byte, and a file whose every line was refused leaves the table as it was.
#include "platform/Archive.h"
#include "platform/MemFile.h"
#include "project/CCsvReader.h"
#include "project/CProjectManager.h"
#include "project/SymbolCsvImport.h"
#include "project/SymbolEntryRules.h"
#include "project/SymbolTableModel.h"
#include "tests/fuzz/FuzzSupport.h"
#include "tests/fuzz/ProjectContext.h"
#include "tests/fuzz/PromptRecord.h"

#include <algorithm>

namespace {

// A user table of the project that the imports meet beside the system tables.
void AddUserTable(CProjectManager& project) {
    CSymbolTable* table = project.GetSymbolTables().AddUserSymbolTable();
    SymbolTableModel model(project, *table);
    model.StoreEntry(0, QStringLiteral("X0"), QStringLiteral("start"), QStringLiteral("启动"));
    model.StoreEntry(1, QStringLiteral("D10"), QStringLiteral("level"), {});
}

QByteArray Stored(CSymbolTable& table) {
    CMemFile file;
    CArchive ar(file, CArchive::store);
    table.Serialize(ar);
    ar.Close();
    return file.data();
}

QByteArray StoredAgain(const QByteArray& bytes) {
    CSymbolTable table;
    try {
        CMemFile file(bytes);
        CArchive ar(file, CArchive::load);
        table.Serialize(ar);
    } catch (const std::exception&) {
        Fuzz::Fail("a stored symbol table does not read back");
    }
    return Stored(table);
}

// Every row holds a valid entry, and its symbol and address are the first of the project's.
void CheckRows(const CSymbolTable& table, CProjectManager& project) {
    const CSymbolTableCollection& tables = project.GetSymbolTables();
    const CAddrTypeTable& addrTypes = project.GetConfigCollection().AddrTypeTable;
    for (const CSymbolNode* node : table.GetNodes()) {
        const QString& symbol = node->Symbol();
        if (!symbol.isEmpty() &&
            (SymbolEntryRules::SymbolRefusal(symbol, addrTypes) != 0 || tables.FindSymbolByName(symbol) != node))
            Fuzz::Fail("the import stored a refused or duplicate symbol");
        const QString& address = node->Addr();
        if (!address.isEmpty() && (SymbolEntryRules::StoredAddress(address, addrTypes) != address ||
                                   tables.FindSymbolByAddress(address) != node))
            Fuzz::Fail("the import stored a refused or duplicate address");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::Initialise();
    static ProjectContext context(SeedProjectPath());
    CProjectManager& project = context.Document();
    static const bool added = (AddUserTable(project), true);
    (void)added;
    if (size == 0)
        return 0;
    CCsvReader file;
    if (!file.ReadCsvFile(Fuzz::WriteScratchFile(QStringLiteral("symbols.csv"), Fuzz::Bytes(data + 1, size - 1))))
        return 0;

    CSymbolTableCollection& tables = project.GetSymbolTables();
    CSymbolTable* table = tables.AddUserSymbolTable();
    const QByteArray before = Stored(*table);
    PromptRecord prompts;
    const int answer = data[0] & 1 ? IDYES : IDNO;
    prompts.answerBox = [answer](const MessageBoxRequest& request) {
        return MessageBoxButtons(request.style) == MB_YESNO ? answer : IDOK;
    };
    {
        SymbolTableModel model(project, *table);
        SymbolCsvImport(model).Run(file);
    }
    CheckRows(*table, project);
    const QByteArray after = Stored(*table);
    Fuzz::RequireSameBytes(StoredAgain(after), after, "the imported symbol table");
    int lines = 0;
    SymbolCsvFile::ForEachRow(file, [&lines](const SymbolCsvFile::Row&) { ++lines; });
    const bool allRefused =
        std::ranges::none_of(prompts.Boxes(),
                             [](const PromptRecord::Box& box) { return MessageBoxButtons(box.style) == MB_YESNO; }) &&
        prompts.Boxes().size() == lines;
    if (allRefused)
        Fuzz::RequireSameBytes(after, before, "the table after an import that refused every line");
    tables.TakeTable(table);
    return 0;
}
