/*
 * Presents one CSymbolTable as a three-column Qt table model whose rows are the table's nodes,
 * cached in m_rows in the table's order. Edits arrive through setData or CommitCell, which check
 * the entry, store it in the node and report the row. Inserts, deletes and sorts change the table
 * and m_rows together between the matching begin and end calls. Every change ends in RowsChanged,
 * which marks the project modified and sends the collection's notice, or defers it while a Batch
 * is open. Notices from elsewhere reload the rows, m_notifying skips the model's own notice, and a
 * leaving table empties the model.
 */
#include "project/SymbolTableModel.h"

#include "platform/PromptPort.h"
#include "project/CProjectManager.h"
#include "project/NameCapture.h"
#include "project/OperandRebinding.h"
#include "project/SymbolAddressOrder.h"
#include "project/SymbolEditorStrings.h"
#include "project/SymbolEntryRules.h"

#include <QSet>
#include <algorithm>
#include <numeric>

using namespace SymbolEditorStrings;

namespace {

// The grid's cell checks show their texts without a caption.
void Refuse(int textId) {
    PromptPort::MessageBox(PromptPort::LoadString(textId), QString(), MB_OK);
}

} // namespace

SymbolTableModel::SymbolTableModel(CProjectManager& project, CSymbolTable& table, QObject* parent)
    : QAbstractTableModel(parent), m_project(project), m_table(&table) {
    // m_rows mirrors the table from the start; later changes made by others come in through
    // OnTablesChanged, and the table's departure through OnTableLeaving.
    ReadRows();
    m_subscription =
        project.GetSymbolTables().Subscribe([this](const CSymbolTable* changedRows) { OnTablesChanged(changedRows); },
                                            [this](const CSymbolTable& leaving) { OnTableLeaving(leaving); });
}

bool SymbolTableModel::IsReadOnly() const {
    // A null table also counts as read-only, so once TableRemoved has been emitted every edit path
    // refuses.
    return m_table == nullptr || m_table->IsSystem();
}

CSymbolNode* SymbolTableModel::NodeAt(int row) const {
    // Out-of-range rows, including the -1 of an invalid index, give null, which every caller here
    // treats as "no row".
    return row >= 0 && row < int(m_rows.size()) ? m_rows[size_t(row)] : nullptr;
}

int SymbolTableModel::RowOf(const CSymbolNode* node) const {
    // A linear search over the cached order, so its cost grows with the table.
    const auto found = std::find(m_rows.begin(), m_rows.end(), node);
    return found == m_rows.end() ? -1 : int(found - m_rows.begin());
}

bool SymbolTableModel::IsEmptyRow(int row) const {
    const CSymbolNode* node = NodeAt(row);
    // A row is empty only when all three texts are empty; a row number that is out of range is not
    // empty.
    return node && node->Addr().isEmpty() && node->Symbol().isEmpty() && node->Comment().isEmpty();
}

int SymbolTableModel::rowCount(const QModelIndex& parent) const {
    // A flat table: any valid parent has no children.
    return parent.isValid() ? 0 : int(m_rows.size());
}

int SymbolTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant SymbolTableModel::data(const QModelIndex& index, int role) const {
    const CSymbolNode* node = NodeAt(index.row());
    // Display and edit roles give the same stored string, so an editor opens with exactly what the
    // cell shows.
    if (node == nullptr || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    switch (index.column()) {
    case AddressColumn:
        return node->Addr();
    case SymbolColumn:
        return node->Symbol();
    case CommentColumn:
        return node->Comment();
    default:
        return {};
    }
}

QVariant SymbolTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Vertical || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    // Indexed by column number, so the order must match the Column enum.
    constexpr int kHeaders[ColumnCount] = {kAddressHeader, kSymbolHeader, kCommentHeader};
    return section >= 0 && section < ColumnCount ? PromptPort::LoadString(kHeaders[section]) : QVariant();
}

Qt::ItemFlags SymbolTableModel::flags(const QModelIndex& index) const {
    if (!index.isValid())
        return Qt::NoItemFlags;
    const Qt::ItemFlags flags = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    // Read-only tables keep their cells selectable but not editable.
    return IsReadOnly() ? flags : flags | Qt::ItemIsEditable;
}

bool SymbolTableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::EditRole || !index.isValid())
        return false;
    return CommitCell(index.row(), index.column(), value.toString());
}

bool SymbolTableModel::CommitCell(int row, int column, const QString& text) {
    CSymbolNode* node = NodeAt(row);
    // A missing row or a read-only table is refused without a message.
    if (node == nullptr || IsReadOnly())
        return false;
    const CSymbolTableCollection& symbols = m_project.GetSymbolTables();
    const CAddrTypeTable& addrTypes = m_project.GetConfigCollection().AddrTypeTable;
    switch (column) {
    case AddressColumn: {
        // A null optional means the text was refused; otherwise it holds the form to store, which
        // may be empty.
        const std::optional<QString> address = SymbolEntryRules::StoredAddress(text, addrTypes);
        if (!address) {
            Refuse(kInvalidAddress);
            return false;
        }
        // The row's own address retyped is no duplicate.
        const CSymbolNode* holder = address->isEmpty() ? nullptr : symbols.FindSymbolByAddress(*address);
        if (holder != nullptr && holder != node) {
            Refuse(kDuplicateAddress);
            return false;
        }
        // Address and symbol changes and deletions go through OperandRebinding::Follow; comment
        // changes are set directly.
        OperandRebinding::Follow(&m_project, [&] { node->SetAddr(*address); });
        break;
    }
    case SymbolColumn: {
        // Only the symbol is trimmed here; an empty result clears the name with no checks at all.
        const QString symbol = text.trimmed();
        if (!symbol.isEmpty()) {
            // 0 means accepted; any other value is the text id that Refuse shows.
            int refusal = SymbolEntryRules::SymbolRefusal(symbol, addrTypes);
            // Its own symbol confirmed unchanged takes no name from anything.
            if (refusal == 0 && symbol != node->Symbol())
                refusal = NameCapture::SymbolRefusal(OperandContextOf(m_project), symbol);
            if (refusal != 0) {
                Refuse(refusal);
                return false;
            }
            // Nor is it a duplicate.
            const CSymbolNode* holder = symbols.FindSymbolByName(symbol);
            if (holder != nullptr && holder != node) {
                Refuse(kDuplicateSymbol);
                return false;
            }
        }
        // Reached both by a checked symbol and by an empty one, which clears the row's name.
        OperandRebinding::Follow(&m_project, [&] { node->SetSymbol(symbol); });
        break;
    }
    case CommentColumn:
        // Comments take any text, untrimmed and unchecked.
        node->SetComment(text);
        break;
    default:
        return false;
    }
    emit dataChanged(index(row, 0), index(row, ColumnCount - 1));
    // Marks the project modified and notifies other listeners, or defers the notice inside a
    // Batch.
    RowsChanged();
    return true;
}

void SymbolTableModel::InsertEmptyRows(int row, int count) {
    // Once the table has left, nothing is inserted; a count of zero or less does nothing.
    if (m_table == nullptr || count <= 0)
        return;
    std::vector<std::unique_ptr<CSymbolNode>> nodes;
    nodes.reserve(size_t(count));
    for (int i = 0; i < count; ++i)
        nodes.push_back(std::make_unique<CSymbolNode>());
    InsertNodes(row, std::move(nodes));
}

CSymbolNode* SymbolTableModel::InsertRowAt(std::unique_ptr<CSymbolNode> node, int index) {
    if (m_table == nullptr || !node)
        return nullptr;
    // The pointer is taken before the move; the table then owns the node, and the pointer stays
    // usable while the row exists.
    CSymbolNode* inserted = node.get();
    std::vector<std::unique_ptr<CSymbolNode>> nodes;
    nodes.push_back(std::move(node));
    InsertNodes(index, std::move(nodes));
    return inserted;
}

CSymbolNode* SymbolTableModel::InsertRowAfterAt(std::unique_ptr<CSymbolNode> node, int index) {
    // With 5 rows, index 2 inserts at row 3; index -1 or 5 inserts at row 5, the end.
    return InsertRowAt(std::move(node), index < 0 || index >= rowCount() ? rowCount() : index + 1);
}

void SymbolTableModel::InsertNodes(int row, std::vector<std::unique_ptr<CSymbolNode>> nodes) {
    // An out-of-range row is clamped to the end.
    if (row < 0 || row > rowCount())
        row = rowCount();
    const int count = int(nodes.size());
    std::vector<CSymbolNode*> added;
    added.reserve(nodes.size());
    for (const std::unique_ptr<CSymbolNode>& node : nodes)
        added.push_back(node.get());
    beginInsertRows(QModelIndex(), row, row + count - 1);
    // NodeAt(row) is read before m_rows grows; at the end it is null, which stands for inserting
    // after the last node.
    m_table->InsertNodesBefore(NodeAt(row), std::move(nodes));
    // The same pointers go into the same place, so m_rows keeps the table's order.
    m_rows.insert(m_rows.begin() + row, added.begin(), added.end());
    endInsertRows();
    RowsChanged();
}

void SymbolTableModel::DeleteRows(QList<int> rows) {
    if (m_table == nullptr)
        return;
    // Sorted, deduplicated and stripped of missing rows: {5, 2, 5, 9, -1} with 8 rows becomes {2,
    // 5}.
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    rows.removeIf([this](int row) { return NodeAt(row) == nullptr; });
    if (rows.isEmpty())
        return;
    QSet<const CSymbolNode*> doomed;
    doomed.reserve(rows.size());
    // Contiguous runs from the bottom up, so the rows above keep their numbers.
    for (qsizetype end = rows.size(); end > 0;) {
        qsizetype begin = end - 1;
        while (begin > 0 && rows[begin - 1] == rows[begin] - 1)
            --begin;
        const int first = rows[begin];
        const int last = rows[end - 1];
        beginRemoveRows(QModelIndex(), first, last);
        for (int row = first; row <= last; ++row)
            doomed.insert(m_rows[size_t(row)]);
        m_rows.erase(m_rows.begin() + first, m_rows.begin() + last + 1);
        endRemoveRows();
        end = begin;
    }
    // The table deletes all the doomed nodes in one call, after no view row refers to them any
    // more.
    OperandRebinding::Follow(&m_project, [&] { m_table->DeleteNodes(doomed); });
    RowsChanged();
}

void SymbolTableModel::SortByAddress(bool ascending) {
    if (m_table == nullptr)
        return;
    const CAddrTypeTable& addrTypes = m_project.GetConfigCollection().AddrTypeTable;
    // Each address is turned into its sort key once rather than in every comparison.
    std::vector<SymbolAddressOrder::Key> keys;
    keys.reserve(m_rows.size());
    for (const CSymbolNode* node : m_rows)
        keys.push_back(SymbolAddressOrder::KeyOf(node->Addr(), addrTypes));
    std::vector<int> order(m_rows.size());
    std::iota(order.begin(), order.end(), 0);
    // The stable sort keeps rows with equal keys in their current order.
    std::stable_sort(order.begin(), order.end(), [&keys, ascending](int a, int b) {
        return SymbolAddressOrder::Before(keys[a], keys[b], ascending);
    });

    // Persistent indexes are remapped between layoutAboutToBeChanged and layoutChanged, so
    // selections and the current cell follow their rows.
    emit layoutAboutToBeChanged();
    std::vector<int> newRowOf(order.size());
    std::vector<CSymbolNode*> sorted(order.size());
    for (size_t i = 0; i < order.size(); ++i) {
        // newRowOf maps old rows to new ones: order {2, 0, 1} puts old row 2 first, giving
        // newRowOf {1, 2, 0}.
        newRowOf[size_t(order[i])] = int(i);
        sorted[i] = m_rows[size_t(order[i])];
    }
    const QModelIndexList before = persistentIndexList();
    QModelIndexList after;
    after.reserve(before.size());
    for (const QModelIndex& index : before)
        after.append(index.isValid() ? createIndex(newRowOf[size_t(index.row())], index.column()) : QModelIndex());
    changePersistentIndexList(before, after);
    m_rows = std::move(sorted);
    emit layoutChanged();
    // The table takes the order only after the view has it, so the two agree again.
    m_table->SetNodeOrder(m_rows);
    RowsChanged();
}

void SymbolTableModel::StoreEntry(int row, const QString& address, const QString& symbol, const QString& comment) {
    CSymbolNode* node = NodeAt(row);
    if (node == nullptr)
        return;
    // No checks and no OperandRebinding here; the caller must already have checked the entry.
    node->SetAddr(address);
    node->SetSymbol(symbol);
    node->SetComment(comment);
    emit dataChanged(index(row, 0), index(row, ColumnCount - 1));
    RowsChanged();
}

void SymbolTableModel::RowsChanged() {
    m_project.SetModified();
    // Inside a Batch only a flag is set; the project is still marked modified on every change.
    if (m_batchDepth > 0)
        m_batchChanged = true;
    else
        NotifyRowsChanged();
}

void SymbolTableModel::NotifyRowsChanged() {
    if (m_table == nullptr)
        return;
    // While set, OnTablesChanged ignores the echo of this model's own change; other models of the
    // same table still reload.
    m_notifying = true;
    m_project.GetSymbolTables().NotifyRowsChanged(*m_table);
    m_notifying = false;
}

void SymbolTableModel::OnTablesChanged(const CSymbolTable* changedRows) {
    if (m_notifying || m_table == nullptr || changedRows != m_table)
        return;
    // The notice does not say which rows changed, so the whole model is reset.
    beginResetModel();
    ReadRows();
    endResetModel();
}

void SymbolTableModel::OnTableLeaving(const CSymbolTable& leaving) {
    if (&leaving != m_table)
        return;
    // With m_table null the model shows no rows and is read-only; TableRemoved follows, so
    // listeners already see it empty.
    beginResetModel();
    m_table = nullptr;
    m_rows.clear();
    endResetModel();
    emit TableRemoved();
}

void SymbolTableModel::ReadRows() {
    m_rows.clear();
    // Needs a table; the constructor has one, and OnTablesChanged checks before calling.
    m_rows.reserve(size_t(m_table->GetCount()));
    for (CSymbolNode* node : m_table->GetNodes())
        m_rows.push_back(node);
}

SymbolTableModel::Batch::Batch(SymbolTableModel& model) : m_model(model) {
    // Batches may nest; only the depth is counted.
    ++m_model.m_batchDepth;
}

SymbolTableModel::Batch::~Batch() {
    // Only the outermost Batch sends a notice, and only when a change happened inside it; the flag
    // is cleared first, so the notice is not repeated.
    if (--m_model.m_batchDepth == 0 && m_model.m_batchChanged) {
        m_model.m_batchChanged = false;
        m_model.NotifyRowsChanged();
    }
}
