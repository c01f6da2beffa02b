#pragma once
#include "platform/CommandTarget.h"
#include "platform/PromptResponder.h"
#include "platform/ViewAccelerators.h"

#include <QWidget>
#include <memory>

class CSymbolGridCtrl;
class CSymbolTableDoc;
class QMenu;
class ResourceLibrary;

// The view of a symbol table window: the grid of the document's table with the editor's commands (insert one
// or several rows, delete rows, import and export CSV, select all) and, for a user table, context menu 32920.
// A system table is only shown: its editing commands are disabled and it has no menu. Copy, cut, paste and
// delete are always disabled here. While the view is active its accelerator table 32920 comes first.
class CSymbolTableView : public QWidget, public CCmdTarget, public ViewAccelerators {
    Q_OBJECT
public:
    static constexpr int kContextMenuId = 32920;
    static constexpr int kAcceleratorTableId = 32920;
    static constexpr unsigned kInsertSymbol = 32923;
    static constexpr unsigned kInsertSymbols = 33053;
    static constexpr unsigned kDeleteSymbols = 32924;
    static constexpr unsigned kImportTable = 33074;
    static constexpr unsigned kExportTable = 33075;
    static constexpr unsigned kSelectAll = 57642;

    CSymbolTableView(ResourceLibrary& resources, CSymbolTableDoc& document, QWidget* parent = nullptr);

    CSymbolTableDoc& GetDocument() const { return m_document; }
    CSymbolGridCtrl* GetGrid() const { return m_grid; }
    int AcceleratorTableId() const override { return kAcceleratorTableId; }
    // Menu 32920 with the states of its entries now; null for a system table. The caller owns it.
    std::unique_ptr<QMenu> BuildContextMenu();

private:
    void MapCommands();
    bool CanEdit() const;
    void OnInsertSymbols();
    // The CSV file the user picks (empty for Cancel); a cell being edited is accepted first.
    QString ChooseCsvFile(FileDialogMode mode);
    void OnImport();
    void OnExport();
    void OnTableRemoved();

    ResourceLibrary& m_resources;
    CSymbolTableDoc& m_document;
    CSymbolGridCtrl* m_grid;
};
