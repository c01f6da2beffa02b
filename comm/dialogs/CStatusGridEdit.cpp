// The watch grid's answers to the user: edited cells, set values and the batch of addresses.
#include "comm/WatchSetValue.h"
#include "comm/dialogs/CStatusGridCtrl.h"
#include "comm/dialogs/CStatusNodeDlg.h"
#include "comm/dialogs/WatchRowTexts.h"
#include "platform/PromptPort.h"
#include "project/CAddrMonitorTable.h"
#include "project/CAddrTypeTable.h"
#include "project/CModAddr.h"
#include "project/CProjectManager.h"
#include "project/DataFormatCode.h"
#include "project/OnlineMonitor.h"
#include "project/ProjectAccess.h"

#include <algorithm>
#include <array>
#include <limits>

namespace {

// String ids of the three error messages.
constexpr int kInvalidAddressText = 709;
constexpr int kUnknownSymbolText = 710;
constexpr int kInvalidValueText = 836;
// Value of CAddrType::WordModbusArea for holding registers.
constexpr uint8_t kHoldingRegisters = 4;

} // namespace

// Rows with no node, and edits made while no project is open, do nothing; columns that are not
// listed below are ignored.
void CStatusGridCtrl::OnCellEdited(int row, int column) {
    CAddrMonitorNode* node = NodeAt(row);
    if (!node || !GetProjectManager())
        return;
    switch (column) {
    case AddressColumn:
        EditAddress(row, *node);
        break;
    case SymbolColumn:
        EditSymbol(row, *node);
        break;
    case WidthColumn:
        EditWidth(row, *node);
        break;
    case TypeColumn:
        EditDataType(row, *node);
        break;
    case SetValueColumn:
        EditSetValue(row, *node);
        break;
    default:
        break;
    }
}

// The width comes from the address type, and width 1 forces binary format. Types in the
// holding-register area are always treated as 16-bit signed; for other types the earlier format is
// kept.
void CStatusGridCtrl::TakeAddress(int row, CAddrMonitorNode& node, const QString& address, const CAddrType& type) {
    node.Address = address;
    node.Width = type.ElementWidth;
    if (node.Width == 1)
        node.DataFormat = DataFormatBinary;
    if (type.WordModbusArea == kHoldingRegisters) {
        node.Width = 16;
        node.DataFormat = DataFormatSigned;
    }
    UpdateRowFromType(row, type);
    GetProjectManager()->SetModified();
}

// Empty text clears the row and its node. Text that does not classify as a plain address, rather
// than some other operand kind, gives a message and a cleared row. When the address type is
// unknown, the typed text stays and the node is left unchanged.
void CStatusGridCtrl::EditAddress(int row, CAddrMonitorNode& node) {
    CProjectManager& project = *GetProjectManager();
    const QString text = Cell(row, AddressColumn)->text().trimmed();
    if (text.isEmpty()) {
        ClearRow(row);
        return;
    }
    const CAddrTypeTable& types = project.GetConfigCollection().AddrTypeTable;
    ClassifiedOperand operand;
    if (!types.ClassifyOperand(text, operand) || operand.Kind != OperandKind::PlainAddress) {
        Message(PromptPort::LoadString(kInvalidAddressText));
        ClearRow(row);
        return;
    }
    QString address = text;
    const CAddrType* type = types.FindAddrType(address);
    if (!type)
        return;
    // A symbol of the address the row had before would name the wrong element.
    const CSymbolNode* symbol = project.GetSymbolTables().FindSymbolByAddress(address);
    node.Symbol = symbol ? symbol->Symbol() : QString();
    TakeAddress(row, node, address, *type);
}

// The symbol must exist and its address must classify, as any operand kind; the node then takes
// the typed name and the symbol's address.
void CStatusGridCtrl::EditSymbol(int row, CAddrMonitorNode& node) {
    CProjectManager& project = *GetProjectManager();
    const QString text = Cell(row, SymbolColumn)->text().trimmed();
    if (text.isEmpty()) {
        ClearRow(row);
        return;
    }
    const CSymbolNode* symbol = project.GetSymbolTables().FindSymbolByName(text);
    if (!symbol) {
        Message(PromptPort::LoadString(kUnknownSymbolText));
        ClearRow(row);
        return;
    }
    const CAddrTypeTable& types = project.GetConfigCollection().AddrTypeTable;
    ClassifiedOperand operand;
    if (!types.ClassifyOperand(symbol->Addr(), operand)) {
        Message(PromptPort::LoadString(kInvalidAddressText));
        ClearRow(row);
        return;
    }
    QString address = symbol->Addr();
    if (const CAddrType* type = types.FindAddrType(address)) {
        node.Symbol = text;
        TakeAddress(row, node, address, *type);
    }
}

// A width text that WidthOf cannot read keeps the old width. The set-value cell is rebuilt, and
// the project marked modified, only when the address has a known type.
void CStatusGridCtrl::EditWidth(int row, CAddrMonitorNode& node) {
    if (const std::optional<int32_t> width = WatchRowTexts::WidthOf(Cell(row, WidthColumn)->text()))
        node.Width = *width;
    QString address = node.Address;
    if (GetProjectManager()->GetConfigCollection().AddrTypeTable.FindAddrType(address)) {
        SetSetValueCell(row, node.Width == 1);
        GetProjectManager()->SetModified();
    }
}

// Float forces width 32 and shows it in the width cell. The project is marked modified even when
// the text is not a known format.
void CStatusGridCtrl::EditDataType(int row, CAddrMonitorNode& node) {
    if (const std::optional<int32_t> format = WatchRowTexts::FormatOf(Cell(row, TypeColumn)->text())) {
        node.DataFormat = *format;
        if (*format == DataFormatFloat) {
            node.Width = 32;
            SetText(row, WidthColumn, WatchRowTexts::WidthText(32));
        }
    }
    GetProjectManager()->SetModified();
}

// Needs a running monitor and a known type. For a bit, a button reading ON queues 1 and any other
// text queues 0. Only 16- and 32-bit nodes are written; the typed text is cleared before parsing,
// and text that ParseSetValue rejects is quoted in the message.
void CStatusGridCtrl::EditSetValue(int row, const CAddrMonitorNode& node) {
    CProjectManager& project = *GetProjectManager();
    OnlineMonitor* monitor = project.GetMonitor();
    QString address = node.Address;
    const CAddrType* type = project.GetConfigCollection().AddrTypeTable.FindAddrType(address);
    if (!monitor || !monitor->IsRunning() || !type)
        return;
    const int32_t number = type->ParseAddrNumber(address);
    const QString text = Cell(row, SetValueColumn)->text();
    CModAddr element;
    if (node.Width == 1) {
        if (!element.SetElement(*type, number, 1))
            return;
        element.Value[0] = text == QLatin1String("ON") ? 1 : 0;
        monitor->QueueWrite(element);
        return;
    }
    if ((node.Width != 16 && node.Width != 32) || !element.SetElement(*type, number, node.Width))
        return;
    element.Width = 16;
    SetText(row, SetValueColumn, QString());
    std::array<uint8_t, 4> bytes{};
    if (!ParseSetValue(text, node.Width, node.DataFormat, bytes)) {
        Message(PromptPort::LoadString(kInvalidValueText) + QLatin1Char('\'') + text + QLatin1Char('\''));
        return;
    }
    // All four bytes are copied into the element's value, whatever the width.
    std::copy(bytes.begin(), bytes.end(), element.Value.begin());
    monitor->QueueWrite(element);
}

// Adds dialog.Count rows starting at the dialog's start address. For example, start 10 and count 3
// give addresses 10, 11 and 12 in the type's format, each inserted before the selected node, so
// they keep their order above it.
void CStatusGridCtrl::AddBatchRows() {
    CProjectManager* project = GetProjectManager();
    if (!m_table || !project)
        return;
    const CAddrTypeTable& types = project->GetConfigCollection().AddrTypeTable;
    CStatusNodeDlg dialog(m_resources, types, this);
    if (dialog.DoModal() != IDOK || !dialog.AddrType)
        return;
    const int selected = SelectedRow();
    CAddrMonitorNode* before = selected >= 0 ? NodeAt(selected) : nullptr;
    for (int32_t i = 0; i < dialog.Count; ++i) {
        auto added = std::make_unique<CAddrMonitorNode>();
        CAddrMonitorNode* node = added.get();
        node->Width = dialog.Width;
        node->DataFormat = dialog.DataType;
        m_table->Nodes.InsertBefore(before ? m_table->Nodes.Find(before) : m_table->Nodes.end(), std::move(added));
        const int row = InsertEmptyRow(selected >= 0 ? selected + i : m_model.rowCount(), node);
        // The sum is made in 64 bits, so a start near the int32 maximum gives an empty address,
        // which ends the batch, rather than overflowing.
        const int64_t number = int64_t(dialog.StartAddress) + i;
        node->Address = number <= std::numeric_limits<int32_t>::max()
                            ? dialog.AddrType->FormatAddress(static_cast<int32_t>(number))
                            : QString();
        ClassifiedOperand operand;
        // The first address that is empty or fails to classify clears its row and stops the loop;
        // its node stays in the table, and the rows added before it are kept.
        if (node->Address.isEmpty() || !types.ClassifyOperand(node->Address, operand)) {
            ClearRow(row);
            break;
        }
        QString address = node->Address;
        if (const CAddrType* type = types.FindAddrType(address)) {
            // The symbol is looked up by the upper-case form of the address.
            const CSymbolNode* symbol = project->GetSymbolTables().FindSymbolByAddress(node->Address.toUpper());
            node->Symbol = symbol ? symbol->Symbol() : QString();
            UpdateRowFromType(row, *type);
        }
    }
    // The project is marked modified once, even when the loop stopped early.
    project->SetModified();
}
