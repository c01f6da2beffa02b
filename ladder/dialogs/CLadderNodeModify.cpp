/*
 * Defines a user symbol for a typed operand name. The constructor fills the table list before the
 * dialog shows, and makes a user table when the model has none. OK checks the entries, and the
 * first failing check wins. It then writes address, symbol and comment into the first empty row of
 * the chosen table, or into a new row. It records the upper-case address and notifies the table's
 * listeners. DoModal clears that address when the answer is not IDOK.
 */
#include "ladder/dialogs/CLadderNodeModify.h"

#include "platform/PromptPort.h"
#include "project/CAddrTypeTable.h"
#include "project/CSymbolTableCollection.h"
#include "project/NameCapture.h"
#include "project/NameText.h"
#include "project/OperandKind.h"
#include "project/OperandRebinding.h"
#include "project/ProjectAccess.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace {

constexpr int kAddressEdit = 1314;
constexpr int kCommentEdit = 1315;
constexpr int kSymbolEdit = 1316;
constexpr int kTableCombo = 1317;

// The system tables of the model come first and are never offered.
constexpr int kSystemTables = 2;

constexpr int kNoAddress = 155;
constexpr int kAddressHasSymbol = 156;
constexpr int kSymbolInUse = 157;
constexpr int kInvalidAddress = 709;
constexpr int kInvalidSymbol = 717;
constexpr int kOperandAsSymbol = 718;

// A row is reused only when all three fields are empty; a row holding just a comment is not.
bool IsEmptyRow(const CSymbolNode& row) {
    return row.Addr().isEmpty() && row.Symbol().isEmpty() && row.Comment().isEmpty();
}

} // namespace

CLadderNodeModify::CLadderNodeModify(ResourceLibrary& resources, const QString& symbol, CSymbolTableCollection& tables,
                                     const CAddrTypeTable& addrTypes, QWidget* parent)
    : m_template(resources, kTemplateId, parent), m_tables(tables), m_addrTypes(addrTypes),
      m_address(m_template.Control<QLineEdit>(kAddressEdit)), m_symbol(m_template.Control<QLineEdit>(kSymbolEdit)),
      m_comment(m_template.Control<QLineEdit>(kCommentEdit)), m_table(m_template.Control<QComboBox>(kTableCombo)) {
    m_symbol->setText(symbol);
    OnInitDialog();
    QDialog& dialog = m_template.Dialog();
    QObject::connect(m_template.Control<QPushButton>(IDOK), &QPushButton::clicked, &dialog, [this] { OnOK(); });
    QObject::connect(m_template.Control<QPushButton>(IDCANCEL), &QPushButton::clicked, &dialog, &QDialog::reject);
}

int CLadderNodeModify::DoModal() {
    const int answer = m_template.DoModal();
    // Whatever ends the dialog other than IDOK leaves GetAddress empty, also after an earlier OK
    // on this object.
    if (answer != IDOK)
        m_addressText.clear();
    return answer;
}

void CLadderNodeModify::OnInitDialog() {
    const CObjectList<CSymbolTable>& tables = m_tables.GetTables();
    // Listing starts past the system tables: with tables [S1, S2, U1] only U1 is offered.
    for (qsizetype i = kSystemTables; i < tables.GetCount(); ++i)
        m_table->addItem(tables.GetAt(i)->Name());
    // The table stays even when the definition is cancelled; the change notice refills the project tree.
    if (m_table->count() == 0)
        m_table->addItem(m_tables.AddUserSymbolTable()->Name());
    m_table->setCurrentIndex(0);
}

void CLadderNodeModify::OnOK() {
    // Upper-casing before the checks makes the lookups and the stored row agree; "y0" is checked
    // and stored as "Y0".
    const QString address = m_address->text().toUpper();
    const QString symbol = m_symbol->text();
    if (const int refusal = CheckEntries(address, symbol)) {
        PromptPort::MessageBox(refusal);
        return;
    }
    const CObjectList<CSymbolTable>& tables = m_tables.GetTables();
    // The last table is the fallback when no table's name equals the combo text.
    CSymbolTable* target = tables.GetAt(tables.GetCount() - 1);
    for (CSymbolTable* table : tables) {
        if (table->Name() == m_table->currentText()) {
            target = table;
            break;
        }
    }
    CSymbolNode* row = nullptr;
    for (CSymbolNode* node : target->GetNodes()) {
        if (IsEmptyRow(*node)) {
            row = node;
            break;
        }
    }
    if (row == nullptr)
        row = target->AddNode(std::make_unique<CSymbolNode>());
    // The three setters run together inside OperandRebinding::Follow, with the project manager.
    OperandRebinding::Follow(GetProjectManager(), [&] {
        row->SetAddr(address);
        row->SetSymbol(symbol);
        row->SetComment(m_comment->text());
    });
    m_addressText = address;
    // The edit shows the upper-case form that was stored.
    m_address->setText(address);
    // An open editor of the table shows the table's own rows and follows the notice.
    m_tables.NotifyRowsChanged(*target);
    m_template.Dialog().accept();
}

// The checks run in a fixed order and the first failure is answered; an empty address gives
// kNoAddress even when the symbol is invalid too.
int CLadderNodeModify::CheckEntries(const QString& address, const QString& symbol) const {
    if (address.isEmpty())
        return kNoAddress;
    QString normalised = address;
    if (m_addrTypes.FindAddrType(normalised) == nullptr)
        return kInvalidAddress;
    if (!IsValidNameText(symbol))
        return kInvalidSymbol;
    ClassifiedOperand operand;
    // A symbol that the address table classifies as an operand is refused, since it would read as
    // an address.
    if (m_addrTypes.ClassifyOperand(symbol, operand))
        return kOperandAsSymbol;
    // Compared as stored, upper case: "y0" must not give Y0 a second symbol.
    if (m_tables.FindSymbolByAddress(address))
        return kAddressHasSymbol;
    OperandContext context = CurrentOperandContext();
    context.symbols = &m_tables;
    // The system-symbol and subroutine checks run only for a non-empty symbol; an empty one still
    // goes through FindSymbolByName.
    const bool named = !symbol.isEmpty();
    if (named && NameCapture::NamesSystemSymbol(context, symbol))
        return NameCapture::kSymbolNamesSystemSymbol;
    if (m_tables.FindSymbolByName(symbol))
        return kSymbolInUse;
    if (named && NameCapture::NamesSubroutine(context, symbol))
        return NameCapture::kSymbolNamesSubroutine;
    return 0;
}
