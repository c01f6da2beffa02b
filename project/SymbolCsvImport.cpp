/*
 * Imports the rows of a symbol CSV file into the table model, one row at a time. Run wraps the
 * whole import in OperandRebinding::Follow, and StoreLines holds one model batch while it walks
 * the rows. For each row, Check validates the entry and finds any rows already holding its address
 * or symbol. The entry then goes into the next empty row, or Replace asks the user before it
 * overwrites the duplicate. The only state carried between lines is the search position for empty
 * rows.
 */
#include "project/SymbolCsvImport.h"

#include "platform/PromptPort.h"
#include "project/CAddrTypeTable.h"
#include "project/CProjectManager.h"
#include "project/NameCapture.h"
#include "project/OperandRebinding.h"
#include "project/SymbolEditorStrings.h"
#include "project/SymbolEntryRules.h"
#include "project/SymbolTableModel.h"

using namespace SymbolEditorStrings;

namespace {

// Returns the message box answer, which Replace compares with IDYES.
int Ask(const QString& text) {
    return PromptPort::MessageBox(text, QString(), MB_YESNO);
}

void Refuse(int textId) {
    PromptPort::MessageBox(PromptPort::LoadString(textId), QString(), MB_OK);
}

} // namespace

void SymbolCsvImport::Run(const CCsvReader& file) {
    // The whole import is one change for the operands: they follow from what they named before its first line.
    OperandRebinding::Follow(&m_model.GetProject(), [&] { StoreLines(file); });
}

void SymbolCsvImport::StoreLines(const CCsvReader& file) {
    // The batch lives across the whole walk, so every store of the import happens inside it.
    const SymbolTableModel::Batch batch(m_model);
    int position = 0;
    SymbolCsvFile::ForEachRow(file, [&](const SymbolCsvFile::Row& line) {
        // Once the model has no table, every remaining line is ignored.
        if (m_model.GetTable() == nullptr)
            return;
        // The empty row is found, or appended, before the checks. A refused line therefore leaves
        // that row empty, and the next line reuses it.
        const int row = EmptyRowFrom(position);
        Entry entry;
        if (!Check(line, entry))
            return;
        if (entry.addressRow < 0 && entry.symbolRow < 0) {
            m_model.StoreEntry(row, entry.address, entry.symbol, entry.comment);
            // The search resumes after the filled row: with rows 0 and 2 empty, the first line
            // fills row 0 and the next search starts at row 1, finding row 2.
            position = row + 1;
            return;
        }
        // Answered either way, the empty row stays for the next line.
        Replace(entry);
    });
}

bool SymbolCsvImport::Check(const SymbolCsvFile::Row& line, Entry& entry) const {
    const CSymbolTable& table = *m_model.GetTable();
    CProjectManager& project = m_model.GetProject();
    const CSymbolTableCollection& symbols = project.GetSymbolTables();
    const CAddrTypeTable& addrTypes = project.GetConfigCollection().AddrTypeTable;

    // The symbol is trimmed; the comment is kept exactly as read.
    entry.symbol = line.symbol.trimmed();
    if (!entry.symbol.isEmpty()) {
        const CSymbolNode* own = table.FindNodeBySymbol(entry.symbol);
        // Refusals come in order: a refused character or operand-shaped text first, then the
        // name-capture check for names new to this table, then a duplicate in another table.
        int refusal = SymbolEntryRules::SymbolRefusal(entry.symbol, addrTypes);
        // A name the table has already takes nothing from anything.
        if (refusal == 0 && own == nullptr)
            refusal = NameCapture::SymbolRefusal(OperandContextOf(project), entry.symbol);
        if (refusal != 0) {
            Refuse(refusal);
            return false;
        }
        // A symbol this table already holds marks its row for Replace; a symbol found only in
        // another table refuses the line.
        if (own != nullptr)
            entry.symbolRow = m_model.RowOf(own);
        else if (symbols.FindSymbolByName(entry.symbol)) {
            Refuse(kDuplicateSymbol);
            return false;
        }
    }
    // StoredAddress accepts an empty address, which skips the duplicate checks below.
    const std::optional<QString> address = SymbolEntryRules::StoredAddress(line.addr, addrTypes);
    if (!address) {
        Refuse(kInvalidAddress);
        return false;
    }
    entry.address = *address;
    if (!entry.address.isEmpty()) {
        if (const CSymbolNode* own = table.FindNodeByAddress(entry.address))
            entry.addressRow = m_model.RowOf(own);
        else if (symbols.FindSymbolByAddress(entry.address)) {
            Refuse(kDuplicateAddress);
            return false;
        }
    }
    entry.comment = line.comment;
    return true;
}

void SymbolCsvImport::Replace(const Entry& entry) {
    const auto text = [](int id) { return PromptPort::LoadString(id); };
    QString question;
    // The question names both duplicates when both exist, and otherwise the one that was found.
    if (entry.addressRow >= 0 && entry.symbolRow >= 0)
        question =
            text(kSameAddressQuote) + entry.address + text(kAndSymbolQuote) + entry.symbol + text(kReplaceQuestionEnd);
    else if (entry.addressRow >= 0)
        question = text(kSameAddressQuote) + entry.address + text(kReplaceQuestionEnd);
    else
        question = text(kSameSymbolQuote) + entry.symbol + text(kReplaceQuestionEnd);
    if (Ask(question) != IDYES)
        return;
    // When both exist, the symbol's row is cleared and the address row takes the entry, so neither
    // value ends up twice; if both are the same row, it is cleared and then rewritten.
    if (entry.addressRow >= 0 && entry.symbolRow >= 0)
        m_model.StoreEntry(entry.symbolRow, QString(), QString(), QString());
    m_model.StoreEntry(entry.addressRow >= 0 ? entry.addressRow : entry.symbolRow, entry.address, entry.symbol,
                       entry.comment);
}

// Returns the first empty row at or after the position, appending one row at the end when there is
// none.
int SymbolCsvImport::EmptyRowFrom(int position) {
    for (int row = position; row < m_model.rowCount(); ++row)
        if (m_model.IsEmptyRow(row))
            return row;
    m_model.InsertEmptyRows(m_model.rowCount(), 1);
    return m_model.rowCount() - 1;
}
