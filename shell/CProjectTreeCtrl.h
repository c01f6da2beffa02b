#pragma once
#include "project/CSymbolTableCollection.h"

#include <QPoint>
#include <QTreeWidget>
#include <cstdint>
#include <memory>

class CCodeProg;
class CLogicProg;
class CMainFrame;
class CSymbolTable;
class CUserInst;
class QMimeData;
class ResourceLibrary;

// The project tree of the workspace bar: the open project's model, program units, user instructions, symbol
// tables, configuration pages, the element-usage item and the instruction library. Clicks open the matching
// window or dialog through the main frame, a right click shows the folder's context menu, and instructions
// are dragged into ladder views. The items refer to the project's objects: an object about to go takes its
// items with it (ForgetObject), and the frame refills the folders whenever they change.
class CProjectTreeCtrl : public QTreeWidget {
    Q_OBJECT
public:
    // What an item stands for; its object (or page id, or node type id) is in kDataRole.
    enum class ItemKind {
        Root,
        Device,
        ProgramFolder,
        ProgramUnit,
        UserInstFolder,
        UserHeader,
        UserSource,
        UserInst,
        SymbolFolder,
        SymbolTable,
        SettingsFolder,
        ConfigPage,
        ElementUsage,
        LibraryFolder,
        Category,
        Instruction,
        UserCodeFolder,
        SourceFolder,
        HeaderFolder,
        SourceFile,
        HeaderFile,
    };
    static constexpr int kKindRole = Qt::UserRole;
    static constexpr int kDataRole = Qt::UserRole + 1;
    // Inserting an instruction into a ladder view is offered for the built-in elements and user instructions,
    // not for the ladder's structural node types between.
    static constexpr int32_t kLastBuiltInNodeType = 999;
    static constexpr int32_t kLastStructuralNodeType = 2000;

    CProjectTreeCtrl(CMainFrame& frame, const ResourceLibrary& resources, QWidget* parent = nullptr);
    ~CProjectTreeCtrl() override;

    // The fill routines the frame calls; those with a result give false when there is no project document.
    bool SetRootText(const QString& name);
    bool SetDeviceItem();
    bool FillProgramUnits();
    bool AddProgramUnit(CLogicProg* unit);
    void ClearProgramUnits();
    bool FillUserInsts();
    bool FillSymbolTables();
    bool FillSystemSettings();
    bool AddElementUsageItem();
    bool FillInstructionLibrary();
    void ClearInstructionLibrary();
    bool FillUserCode();
    // Lists the project's C files again where the tree shows them: in the user-instruction folder and in the
    // user-C-code folder, each only when present.
    void RefillUserFiles();
    void Clear();
    // Deletes the items that stand for the object, which is about to leave the project.
    void ForgetObject(const void* object);

    // The selected item's object when it is a direct child of its folder; null otherwise.
    CLogicProg* GetSelectedProgramUnit() const;
    CUserInst* GetSelectedUserInst() const;
    CSymbolTable* GetSelectedSymbolTable() const;
    CCodeProg* GetSelectedCodeFile() const;

    static ItemKind KindOf(const QTreeWidgetItem& item);
    // The drag data of an instruction or user instruction item; null for other items and for a user
    // instruction without a node type.
    std::unique_ptr<QMimeData> DragDataFor(const QTreeWidgetItem& item) const;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    QTreeWidgetItem* Root() const;
    QTreeWidgetItem* EnsureRoot();
    // The first child of the parent (the root for null) of that kind, or null.
    QTreeWidgetItem* Child(ItemKind kind, const QTreeWidgetItem* parent = nullptr) const;
    QTreeWidgetItem* EnsureFolder(ItemKind kind, int textId, int image, QTreeWidgetItem* parent = nullptr);
    QTreeWidgetItem* AddItem(QTreeWidgetItem* parent, const QString& text, int image, ItemKind kind,
                             const QVariant& data = {});
    static void DeleteChildren(QTreeWidgetItem* item);
    // The item whose label is under the point, or null.
    QTreeWidgetItem* LabelAt(const QPoint& point) const;
    template <class T> static T* ObjectOf(const QTreeWidgetItem* item);
    // The selected item when it is a direct child of a folder of that kind (below `parent`).
    QTreeWidgetItem* SelectedChildOf(ItemKind folder, const QTreeWidgetItem* parent = nullptr) const;

    void OnClick(QTreeWidgetItem& item);
    void OnDoubleClick(QTreeWidgetItem& item);
    void OnRightClick(QTreeWidgetItem& item, const QPoint& globalPos);
    void ChangeDeviceType();
    void OpenConfigPage(int pageId);
    void InsertInstruction(int32_t nodeTypeId);

    CMainFrame& m_frame;
    const ResourceLibrary& m_resources;
    QList<QIcon> m_images;
    // Where a left press started a possible drag.
    QPoint m_pressPos;
    bool m_pressed = false;
    CSymbolTableCollection::Subscription m_tableChanges;
};
