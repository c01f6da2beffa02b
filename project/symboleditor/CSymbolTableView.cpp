/*
 * Hosts a symbol table grid in a window and routes its commands: insert, insert many, delete,
 * import, export and select all, plus a set of commands it disables. Each command has an update
 * handler, and the context menu asks it for each entry's state and again before running the entry.
 * Import and export choose a CSV file, commit an open cell editor, then hand the file to
 * SymbolCsvImport or SymbolCsvFile. When the model reports its table removed, the document drops
 * the table and the window closes.
 */
#include "project/symboleditor/CSymbolTableView.h"

#include "platform/PromptPort.h"
#include "platform/widgets/ResourceLibrary.h"
#include "project/CCsvReader.h"
#include "project/SymbolCsvFile.h"
#include "project/SymbolCsvImport.h"
#include "project/SymbolEditorStrings.h"
#include "project/SymbolTableModel.h"
#include "project/symboleditor/CMulSymbolDlg.h"
#include "project/symboleditor/CSymbolGridCtrl.h"
#include "project/symboleditor/CSymbolTableDoc.h"

#include <QFileInfo>
#include <QMdiSubWindow>
#include <QMenu>
#include <QVBoxLayout>

namespace {

const QString kCsvFilter = QStringLiteral("Project File (*.csv)|*.csv||");
// Commands of the other editors that do nothing in a symbol table: copy, cut, paste, delete.
constexpr unsigned kDisabledCommands[] = {57634, 57635, 57637, 32851};

} // namespace

CSymbolTableView::CSymbolTableView(ResourceLibrary& resources, CSymbolTableDoc& document, QWidget* parent)
    : QWidget(parent), m_resources(resources), m_document(document), m_grid(new CSymbolGridCtrl(this)) {
    setObjectName(QStringLiteral("CSymbolTableView"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_grid);
    // Without a project and a table the grid gets no model, so CanEdit is false and the editing
    // commands stay disabled.
    if (document.GetProject() && document.GetTable()) {
        m_grid->SetTable(*document.GetProject(), *document.GetTable());
        connect(m_grid->GetModel(), &SymbolTableModel::TableRemoved, this, &CSymbolTableView::OnTableRemoved);
    }
    connect(m_grid, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        if (std::unique_ptr<QMenu> menu = BuildContextMenu())
            menu->exec(m_grid->viewport()->mapToGlobal(pos));
    });
    MapCommands();
}

void CSymbolTableView::MapCommands() {
    MapCommand(kInsertSymbol, [this] { m_grid->InsertEmptyRows(1); });
    MapCommand(kInsertSymbols, [this] { OnInsertSymbols(); });
    MapCommand(kDeleteSymbols, [this] { m_grid->DeleteSelectedRows(); });
    MapCommand(kImportTable, [this] { OnImport(); });
    MapCommand(kExportTable, [this] { OnExport(); });
    // Insert, insert many, delete and import need an editable model; export needs only a model
    // with a table.
    for (const unsigned id : {kInsertSymbol, kInsertSymbols, kDeleteSymbols, kImportTable})
        MapUpdate(id, [this](CCmdUI& ui) { ui.Enable(CanEdit()); });
    MapUpdate(kExportTable, [this](CCmdUI& ui) { ui.Enable(m_grid->GetModel() && m_grid->GetModel()->GetTable()); });
    MapCommand(kSelectAll, [this] { m_grid->selectAll(); });
    for (const unsigned id : kDisabledCommands) {
        // The empty handler and the disabled update make these commands show greyed and do
        // nothing.
        MapCommand(id, [] {});
        MapUpdate(id, [](CCmdUI& ui) { ui.Enable(false); });
    }
}

bool CSymbolTableView::CanEdit() const {
    return m_grid->GetModel() && !m_grid->GetModel()->IsReadOnly();
}

std::unique_ptr<QMenu> CSymbolTableView::BuildContextMenu() {
    const std::optional<MenuResource> resource = m_resources.Menu(kContextMenuId);
    // There is no menu when the table cannot be edited or the menu resource is missing or empty.
    // Otherwise the first entry is built as the menu.
    if (!CanEdit() || !resource || resource->Entries().empty())
        return nullptr;
    std::unique_ptr<QMenu> menu(MenuResource::BuildMenu(resource->Entries().front(), nullptr));
    for (QAction* action : menu->actions()) {
        const unsigned id = action->data().toUInt();
        if (id == 0)
            continue;
        CCmdUI state(id);
        OnCmdMsg(id, CmdMsg::Update, &state);
        state.ApplyTo(*action);
        // The state is asked again on trigger, since it may have changed while the menu was open.
        connect(action, &QAction::triggered, this, [this, id] {
            CCmdUI current(id);
            if (OnCmdMsg(id, CmdMsg::Update, &current) && current.IsEnabled())
                OnCmdMsg(id, CmdMsg::Command, nullptr);
        });
    }
    return menu;
}

void CSymbolTableView::OnInsertSymbols() {
    CMulSymbolDlg dialog(m_resources, this);
    if (dialog.DoModal() == IDOK)
        m_grid->InsertEmptyRows(dialog.GetCount());
}

QString CSymbolTableView::ChooseCsvFile(FileDialogMode mode) {
    FileDialogRequest request;
    request.mode = mode;
    request.filter = kCsvFilter;
    request.parent = this;
    const QString path = PromptPort::ChooseFile(request);
    // The open cell editor is committed only once a file is chosen, so an export holds the typed
    // value and Cancel leaves the editor open.
    if (!path.isEmpty())
        m_grid->EndEditItem();
    return path;
}

void CSymbolTableView::OnImport() {
    const QString path = ChooseCsvFile(FileDialogMode::Open);
    if (path.isEmpty())
        return;
    CCsvReader reader;
    // Only a regular file: a pipe or a device would never end. A file past a limit has had its message.
    if (!QFileInfo(path).isFile() || !reader.ReadCsvFile(path)) {
        if (!reader.IsPastLimit())
            PromptPort::MessageBox(SymbolEditorStrings::kFileNotRead);
        return;
    }
    SymbolCsvImport(*m_grid->GetModel()).Run(reader);
}

void CSymbolTableView::OnExport() {
    const QString chosen = ChooseCsvFile(FileDialogMode::Save);
    if (chosen.isEmpty())
        return;
    const CSymbolTable* table = m_grid->GetModel()->GetTable();
    const bool saved = table && SymbolCsvFile::Save(*table, SymbolCsvFile::ExportPath(chosen));
    // One message reports the result, and a missing table counts as not written.
    PromptPort::MessageBox(saved ? SymbolEditorStrings::kExported : SymbolEditorStrings::kFileNotWritten);
}

void CSymbolTableView::OnTableRemoved() {
    // The document lets go of the removed table first. The window closes only when the parent is
    // an MDI subwindow.
    m_document.SetTable(m_document.GetProject(), nullptr);
    if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget()))
        frame->close();
}
