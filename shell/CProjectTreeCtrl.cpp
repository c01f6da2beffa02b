/*
 * Builds and drives the project tree of the workspace bar. The frame's fill routines add folders
 * below one bold root item, and each item carries its ItemKind in kKindRole and, in kDataRole, an
 * object pointer, a config page id, a node type id or a category string. Folders are found by
 * kind, not by position (Child, EnsureFolder), so they can be filled in any order and refilled
 * without duplicates. Mouse handling is done by hand: a left press marks a possible click or drag,
 * a move past the drag distance starts a drag, and a release or double-click on a label dispatches
 * by kind to the frame.
 */
#include "shell/CProjectTreeCtrl.h"

#include "codegen/CodeProjectExtension.h"
#include "config/CSystemConfigSheet.h"
#include "config/SystemConfigPageId.h"
#include "ladder/LadderModelDrag.h"
#include "platform/widgets/ResourceLibrary.h"
#include "project/CProjectManager.h"
#include "shell/CMainFrame.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDrag>
#include <QHeaderView>
#include <QMimeData>
#include <QMouseEvent>
#include <QTreeWidgetItemIterator>

namespace {

using Kind = CProjectTreeCtrl::ItemKind;

constexpr int kTreeBitmap = 153;
// Text of a newly made root until SetRootText replaces it.
const QString kRootText = QStringLiteral("Project View");

// String ids passed to ResourceLibrary::LoadString for the fixed folder and item texts.
enum TextId : int {
    kProgramBlocks = 678,
    kInstructionLibrary = 683,
    kElementUsage = 687,
    kPulse = 688,
    kUserCode = 689,
    kSourceFiles = 690,
    kHeaderFiles = 691,
    kSystemSettings = 692,
    kSymbolTables = 693,
    kUserInstructions = 701,
    kUserHeader = 702,
    kUserSource = 703,
};

// Indexes into m_images in strip order; m_images.value gives an empty icon for an index past the
// end of the strip.
enum Image : int {
    kRootImage = 0,
    kProgramFolderImage = 1,
    kSymbolFolderImage = 2,
    kLibraryFolderImage = 3,
    kUnitImage = 5,
    kSettingsFolderImage = 6,
    kDeviceImage = 7,
    kSymbolTableImage = 8,
    kInstructionImage = 9,
    kSubFolderImage = 19,
    kConfigPageImage = 20,
    kUserCodeFolderImage = 22,
    kSourceFileImage = 25,
    kHeaderFileImage = 26,
    kUserInstFolderImage = 27,
    kElementUsageImage = 28,
    kUserInstImage = 29,
    kProtectedUserInstImage = 30,
    kProtectedUnitImage = 31,
};

// The instruction library's folders in their order: text id and node type category.
constexpr struct {
    int textId;
    const char* category;
} kCategories[] = {
    {535, "BasicNode"},     {536, "StepNode"},        {537, "ProgFlowNode"},    {538, "TimerNode"},
    {539, "CountNode"},     {540, "CmpContactNode"},  {541, "MathNode"},        {542, "MoveOrCmpNode"},
    {543, "ShiftNode"},     {544, "DataProcessNode"}, {545, "FloatNode"},       {546, "HighSpeedNode"},
    {547, "ExtDeviceNode"}, {548, "UserInstNode"},
};
// Instructions in this category get the pulse text appended when their instruction type is pulsed.
const QString kUserInstCategory = QStringLiteral("UserInstNode");

// The configuration pages in their order; the last two only for models with CAN or Ethernet ports.
constexpr struct {
    int textId;
    int pageId;
} kConfigPages[] = {
    {694, SystemConfigPageId::IOConfig},     {695, SystemConfigPageId::SerialPorts},
    {696, SystemConfigPageId::PowerOffSave}, {697, SystemConfigPageId::BDBoard},
    {698, SystemConfigPageId::QuorraModules}, {699, SystemConfigPageId::Can},
    {700, SystemConfigPageId::Ethernet},
};

// Context menus of the folders and their items.
constexpr int kProgramMenu = 132;
constexpr int kUserInstMenu = 207;
constexpr int kSymbolTableMenu = 242;

// Matched by exact name among the user code files; each also has to have the matching header or
// source kind to be shown.
const QString kUserHeaderName = QStringLiteral("USER.H");
const QString kUserSourceName = QStringLiteral("USER.C");

// Items keep objects as untyped pointers, and ObjectOf casts them back, so the T used there must
// be the type stored for that item kind.
template <class T> QVariant Pointer(T* object) {
    return QVariant::fromValue(static_cast<void*>(object));
}

} // namespace

CProjectTreeCtrl::CProjectTreeCtrl(CMainFrame& frame, const ResourceLibrary& resources, QWidget* parent)
    : QTreeWidget(parent), m_frame(frame), m_resources(resources) {
    setObjectName(QStringLiteral("projectTree"));
    setHeaderHidden(true);
    // Items show whole, with a horizontal scroll bar when the bar is narrower than the longest.
    header()->setStretchLastSection(false);
    header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    setRootIsDecorated(true);
    setIconSize(QSize(16, 16));
    // The tree takes no drops; it only starts drags.
    setAcceptDrops(false);
    // The strip is cut into 16-pixel-wide images, and the Image constants index them in order.
    for (const QPixmap& image : m_resources.ImageStrip(kTreeBitmap, 16, QColor(255, 0, 0)))
        m_images << QIcon(image);
    // Only a null argument (the table set as a whole changed) refills, and only when the symbol
    // folder is already shown, so the subscription never creates the folder itself. The second
    // callback deletes a leaving table's items before its pointer can dangle.
    m_tableChanges = m_frame.GetDocument().GetSymbolTables().Subscribe(
        [this](const CSymbolTable* changedRows) {
            if (changedRows == nullptr && Child(Kind::SymbolFolder) != nullptr)
                FillSymbolTables();
        },
        [this](const CSymbolTable& leaving) { ForgetObject(&leaving); });
}

CProjectTreeCtrl::~CProjectTreeCtrl() = default;

// An item without a kind role reads as 0, which is Root.
CProjectTreeCtrl::ItemKind CProjectTreeCtrl::KindOf(const QTreeWidgetItem& item) {
    return static_cast<ItemKind>(item.data(0, kKindRole).toInt());
}

// A null item and an item with no data both give null.
template <class T> T* CProjectTreeCtrl::ObjectOf(const QTreeWidgetItem* item) {
    return item ? static_cast<T*>(item->data(0, kDataRole).value<void*>()) : nullptr;
}

// Only the first top-level item can be the root; after Clear there is none, so callers must handle
// null.
QTreeWidgetItem* CProjectTreeCtrl::Root() const {
    QTreeWidgetItem* first = topLevelItem(0);
    return first && KindOf(*first) == Kind::Root ? first : nullptr;
}

// Creates the root only when it is missing, so every fill routine can call it without the tree
// ever getting two roots. It is expanded at once so the folders added later are visible.
QTreeWidgetItem* CProjectTreeCtrl::EnsureRoot() {
    if (QTreeWidgetItem* root = Root())
        return root;
    auto* root = new QTreeWidgetItem(QStringList(kRootText));
    root->setData(0, kKindRole, static_cast<int>(Kind::Root));
    root->setIcon(0, m_images.value(kRootImage));
    QFont bold = root->font(0);
    bold.setBold(true);
    root->setFont(0, bold);
    addTopLevelItem(root);
    root->setExpanded(true);
    return root;
}

// Searches direct children only; nested folders such as SourceFolder under UserCodeFolder need
// their parent passed in.
QTreeWidgetItem* CProjectTreeCtrl::Child(ItemKind kind, const QTreeWidgetItem* parent) const {
    if (parent == nullptr)
        parent = Root();
    if (parent == nullptr)
        return nullptr;
    for (int i = 0; i < parent->childCount(); ++i)
        if (KindOf(*parent->child(i)) == kind)
            return parent->child(i);
    return nullptr;
}

// An existing folder is reused with its children and expanded state. Routines that refill it clear
// it themselves.
QTreeWidgetItem* CProjectTreeCtrl::EnsureFolder(ItemKind kind, int textId, int image, QTreeWidgetItem* parent) {
    if (parent == nullptr)
        parent = EnsureRoot();
    if (QTreeWidgetItem* folder = Child(kind, parent))
        return folder;
    return AddItem(parent, m_resources.LoadString(textId), image, kind);
}

// An invalid data leaves kDataRole unset, so ObjectOf on the item returns null.
QTreeWidgetItem* CProjectTreeCtrl::AddItem(QTreeWidgetItem* parent, const QString& text, int image, ItemKind kind,
                                           const QVariant& data) {
    auto* item = new QTreeWidgetItem(parent, QStringList(text));
    item->setIcon(0, m_images.value(image));
    item->setData(0, kKindRole, static_cast<int>(kind));
    if (data.isValid())
        item->setData(0, kDataRole, data);
    return item;
}

// takeChildren detaches the children before they are deleted, so the parent never points at freed
// items.
void CProjectTreeCtrl::DeleteChildren(QTreeWidgetItem* item) {
    if (item != nullptr)
        qDeleteAll(item->takeChildren());
}

bool CProjectTreeCtrl::SetRootText(const QString& name) {
    EnsureRoot()->setText(0, name);
    return true;
}

// With no current model the device item shows empty text; an existing device item is renamed in
// place rather than added again.
bool CProjectTreeCtrl::SetDeviceItem() {
    const CDeviceType* model = m_frame.GetDocument().GetCurrentModel();
    const QString name = model ? model->Name : QString();
    if (QTreeWidgetItem* device = Child(Kind::Device)) {
        device->setText(0, name);
        return true;
    }
    AddItem(EnsureRoot(), name, kDeviceImage, Kind::Device);
    return true;
}

// Returns false without touching the tree when the frame has no code extension. Only the first
// main program found is shown, then subroutines, then interrupt programs. SortUnits reorders the
// collection for each type before it is walked, so within a type the tree follows that order.
bool CProjectTreeCtrl::FillProgramUnits() {
    CodeProjectExtension* code = m_frame.GetCodeExtension();
    if (code == nullptr)
        return false;
    ClearProgramUnits();
    CLogicProgCollection& units = code->GetProgramUnits();
    for (CLogicProg* unit : units.GetUnits()) {
        if (unit->GetType() == CLogicProg::MainProgram) {
            AddProgramUnit(unit);
            break;
        }
    }
    for (const int type : {int(CLogicProg::Subroutine), int(CLogicProg::InterruptProgram)}) {
        units.SortUnits(type);
        for (CLogicProg* unit : units.GetUnits())
            if (unit->GetType() == type)
                AddProgramUnit(unit);
    }
    return true;
}

// The label joins address label and name with a colon, for example "P0" and "Main" give "P0:Main".
// EnsureFolder has created the root, so Root() is not null below.
bool CProjectTreeCtrl::AddProgramUnit(CLogicProg* unit) {
    if (unit == nullptr)
        return false;
    QTreeWidgetItem* folder = EnsureFolder(Kind::ProgramFolder, kProgramBlocks, kProgramFolderImage);
    const QString text = unit->GetAddressLabel() + QLatin1Char(':') + unit->GetName();
    AddItem(folder, text, unit->GetProtected() != 0 ? kProtectedUnitImage : kUnitImage, Kind::ProgramUnit,
            Pointer(unit));
    folder->setExpanded(true);
    Root()->setExpanded(true);
    return true;
}

// Keeps the folder itself; only the units go.
void CProjectTreeCtrl::ClearProgramUnits() {
    DeleteChildren(Child(Kind::ProgramFolder));
}

// Rebuilt from scratch on each call: the header item, then the source item, each only if present,
// then every user instruction labelled name:comment, with the protected image when GetProtected is
// nonzero.
bool CProjectTreeCtrl::FillUserInsts() {
    CodeProjectExtension* code = m_frame.GetCodeExtension();
    if (code == nullptr)
        return false;
    QTreeWidgetItem* folder = EnsureFolder(Kind::UserInstFolder, kUserInstructions, kUserInstFolderImage);
    DeleteChildren(folder);
    const CCodeProgCollection& files = code->GetUserCode().CodeProgs();
    if (CCodeProg* header = files.FindByName(kUserHeaderName); header && header->GetKind() == CCodeProg::HeaderFile)
        AddItem(folder, m_resources.LoadString(kUserHeader), kHeaderFileImage, Kind::UserHeader, Pointer(header));
    if (CCodeProg* source = files.FindByName(kUserSourceName); source && source->GetKind() == CCodeProg::SourceFile)
        AddItem(folder, m_resources.LoadString(kUserSource), kSourceFileImage, Kind::UserSource, Pointer(source));
    for (CUserInst* inst : code->GetUserCode().UserInsts().Insts())
        AddItem(folder, inst->GetName() + QLatin1Char(':') + inst->GetComment(),
                inst->GetProtected() != 0 ? kProtectedUserInstImage : kUserInstImage, Kind::UserInst, Pointer(inst));
    folder->setExpanded(true);
    return true;
}

// Needs no code extension, so unlike the code folders it always succeeds.
bool CProjectTreeCtrl::FillSymbolTables() {
    QTreeWidgetItem* folder = EnsureFolder(Kind::SymbolFolder, kSymbolTables, kSymbolFolderImage);
    DeleteChildren(folder);
    for (CSymbolTable* table : m_frame.GetDocument().GetSymbolTables().GetTables())
        AddItem(folder, table->Name(), kSymbolTableImage, Kind::SymbolTable, Pointer(table));
    return true;
}

// The folder is deleted and rebuilt rather than cleared, so each call moves it to the end of the
// root's children; deleting a null Child is a no-op. Each page item stores its page id for
// OpenConfigPage.
bool CProjectTreeCtrl::FillSystemSettings() {
    QTreeWidgetItem* root = EnsureRoot();
    delete Child(Kind::SettingsFolder);
    QTreeWidgetItem* folder =
        AddItem(root, m_resources.LoadString(kSystemSettings), kSettingsFolderImage, Kind::SettingsFolder);
    const CHardwareConfig& hardware = m_frame.GetDocument().GetConfigCollection().HardwareConfig;
    for (const auto& page : kConfigPages) {
        // Skips pages the hardware cannot have: with CAN 0 and ETH 1, six of the seven pages are
        // shown, without CAN.
        if ((page.pageId == SystemConfigPageId::Can && hardware.CAN <= 0) ||
            (page.pageId == SystemConfigPageId::Ethernet && hardware.ETH <= 0))
            continue;
        AddItem(folder, m_resources.LoadString(page.textId), kConfigPageImage, Kind::ConfigPage, page.pageId);
    }
    return true;
}

// Nothing checks for an existing item, so each call adds another one.
bool CProjectTreeCtrl::AddElementUsageItem() {
    AddItem(EnsureRoot(), m_resources.LoadString(kElementUsage), kElementUsageImage, Kind::ElementUsage);
    return true;
}

// The category folders are made first, in kCategories order, each storing its category string.
// Then each node type goes under the first folder whose string equals its Category; types of any
// other category are left out.
bool CProjectTreeCtrl::FillInstructionLibrary() {
    QTreeWidgetItem* library = EnsureFolder(Kind::LibraryFolder, kInstructionLibrary, kLibraryFolderImage);
    ClearInstructionLibrary();
    for (const auto& category : kCategories)
        AddItem(library, m_resources.LoadString(category.textId), kSubFolderImage, Kind::Category,
                QString::fromLatin1(category.category));
    const CConfigCollection& catalogs = m_frame.GetDocument().GetConfigCollection();
    for (const CLadderNodeType* type : catalogs.LadderNodeTypeTable.Records()) {
        QTreeWidgetItem* folder = nullptr;
        for (int i = 0; i < library->childCount() && folder == nullptr; ++i)
            if (library->child(i)->data(0, kDataRole).toString() == type->Category)
                folder = library->child(i);
        if (folder == nullptr)
            continue;
        // For example name "LD" and description "load" give "LD:load".
        QString text = type->Name + QLatin1Char(':') + type->Discription;
        if (type->Category == kUserInstCategory) {
            // A missing instruction type only leaves the text without the pulse suffix.
            const CInstType* inst = catalogs.InstTypeTable.FindInstType(InstTypeIdOfNodeType(type->ID));
            if (inst && inst->Pulse)
                text += m_resources.LoadString(kPulse);
        }
        AddItem(folder, text, kInstructionImage, Kind::Instruction, type->ID);
    }
    library->setExpanded(true);
    return true;
}

// Removes the category folders as well as the instructions.
void CProjectTreeCtrl::ClearInstructionLibrary() {
    DeleteChildren(Child(Kind::LibraryFolder));
}

// The folder is emptied and its two subfolders rebuilt on every call. Files of any kind but
// SourceFile are listed as headers.
bool CProjectTreeCtrl::FillUserCode() {
    CodeProjectExtension* code = m_frame.GetCodeExtension();
    if (code == nullptr)
        return false;
    QTreeWidgetItem* folder = EnsureFolder(Kind::UserCodeFolder, kUserCode, kUserCodeFolderImage);
    DeleteChildren(folder);
    QTreeWidgetItem* sources = AddItem(folder, m_resources.LoadString(kSourceFiles), kSubFolderImage, Kind::SourceFolder);
    QTreeWidgetItem* headers = AddItem(folder, m_resources.LoadString(kHeaderFiles), kSubFolderImage, Kind::HeaderFolder);
    for (CCodeProg* file : code->GetUserCode().CodeProgs().Files()) {
        if (file->GetKind() == CCodeProg::SourceFile)
            AddItem(sources, file->GetName(), kSourceFileImage, Kind::SourceFile, Pointer(file));
        else
            AddItem(headers, file->GetName(), kHeaderFileImage, Kind::HeaderFile, Pointer(file));
    }
    for (QTreeWidgetItem* expanded : {folder, sources, headers})
        expanded->setExpanded(true);
    return true;
}

// Refills only folders already shown, so it never adds a folder the frame did not ask for.
void CProjectTreeCtrl::RefillUserFiles() {
    if (Child(Kind::UserInstFolder) != nullptr)
        FillUserInsts();
    if (Child(Kind::UserCodeFolder) != nullptr)
        FillUserCode();
}

// Removes the root with everything; the next fill routine makes a new root.
void CProjectTreeCtrl::Clear() {
    clear();
}

// Every item's kDataRole is compared as a pointer. The matches are collected first and deleted
// after the walk, so the iteration is not disturbed.
void CProjectTreeCtrl::ForgetObject(const void* object) {
    QList<QTreeWidgetItem*> forgotten;
    for (QTreeWidgetItemIterator it(this); *it; ++it)
        if ((*it)->data(0, kDataRole).value<void*>() == object)
            forgotten << *it;
    // An item's children go with it; none of these holds another.
    qDeleteAll(forgotten);
}

// The current item must really be selected and must be a direct child; a selected folder or a
// deeper item gives null.
QTreeWidgetItem* CProjectTreeCtrl::SelectedChildOf(ItemKind folder, const QTreeWidgetItem* parent) const {
    const QTreeWidgetItem* container = Child(folder, parent);
    QTreeWidgetItem* selected = currentItem();
    return container && selected && selected->isSelected() && selected->parent() == container ? selected : nullptr;
}

CLogicProg* CProjectTreeCtrl::GetSelectedProgramUnit() const {
    return ObjectOf<CLogicProg>(SelectedChildOf(Kind::ProgramFolder));
}

// The user instruction folder also holds the USER.H and USER.C items; the kind check keeps them
// from being cast to CUserInst.
CUserInst* CProjectTreeCtrl::GetSelectedUserInst() const {
    QTreeWidgetItem* item = SelectedChildOf(Kind::UserInstFolder);
    return item && KindOf(*item) == Kind::UserInst ? ObjectOf<CUserInst>(item) : nullptr;
}

CSymbolTable* CProjectTreeCtrl::GetSelectedSymbolTable() const {
    return ObjectOf<CSymbolTable>(SelectedChildOf(Kind::SymbolFolder));
}

// The source subfolder is searched first, then the header subfolder, both below the user-code
// folder.
CCodeProg* CProjectTreeCtrl::GetSelectedCodeFile() const {
    const QTreeWidgetItem* userCode = Child(Kind::UserCodeFolder);
    if (userCode == nullptr)
        return nullptr;
    for (const ItemKind folder : {Kind::SourceFolder, Kind::HeaderFolder})
        if (QTreeWidgetItem* item = SelectedChildOf(folder, userCode))
            return ObjectOf<CCodeProg>(item);
    return nullptr;
}

std::unique_ptr<QMimeData> CProjectTreeCtrl::DragDataFor(const QTreeWidgetItem& item) const {
    switch (KindOf(item)) {
    case Kind::Instruction:
        return LadderModelDrag::Make(item.data(0, kDataRole).toInt());
    // A user instruction drags with its own id as node type id, and it is refused when the node
    // type table has no such id.
    case Kind::UserInst: {
        const CUserInst* inst = ObjectOf<CUserInst>(&item);
        const CLadderNodeTypeTable& types = m_frame.GetDocument().GetConfigCollection().LadderNodeTypeTable;
        if (inst == nullptr || types.FindLadderNodeType(inst->GetId()) == nullptr)
            return nullptr;
        return LadderModelDrag::Make(inst->GetId());
    }
    default:
        return nullptr;
    }
}

QTreeWidgetItem* CProjectTreeCtrl::LabelAt(const QPoint& point) const {
    QTreeWidgetItem* item = itemAt(point);
    if (item == nullptr)
        return nullptr;
    // The label is the icon and the text, not the indentation or the rest of the row.
    const QRect row = visualItemRect(item);
    // The label is icon, 4-pixel gap, text and 4-pixel margin. A 16-pixel icon and 60-pixel text
    // give 84, so a point 90 pixels right of the row's left edge misses.
    const int width = iconSize().width() + 4 + fontMetrics().horizontalAdvance(item->text(0)) + 4;
    return point.x() >= row.left() && point.x() < row.left() + width ? item : nullptr;
}

void CProjectTreeCtrl::mousePressEvent(QMouseEvent* event) {
    // Only a left press can become a click or a drag.
    m_pressed = event->button() == Qt::LeftButton;
    m_pressPos = event->position().toPoint();
    if (event->button() == Qt::RightButton) {
        // A right click selects whatever item it hits, label or not.
        if (QTreeWidgetItem* item = itemAt(m_pressPos))
            setCurrentItem(item);
        // The right press is swallowed, so the base class neither selects nor edits on it.
        event->accept();
        return;
    }
    QTreeWidget::mousePressEvent(event);
}

void CProjectTreeCtrl::mouseMoveEvent(QMouseEvent* event) {
    const QPoint point = event->position().toPoint();
    // A drag starts only with the left button held, at least the start-drag distance away from the
    // press, and when the press was on a label whose item gives drag data.
    if (m_pressed && (event->buttons() & Qt::LeftButton) &&
        (point - m_pressPos).manhattanLength() >= QApplication::startDragDistance()) {
        if (QTreeWidgetItem* item = LabelAt(m_pressPos)) {
            if (std::unique_ptr<QMimeData> data = DragDataFor(*item)) {
                // Cleared first so that the release after the drag is not taken as a click.
                m_pressed = false;
                auto* drag = new QDrag(this);
                drag->setMimeData(data.release());
                // exec blocks until the drop ends; the QDrag is parented to the tree and owns the
                // mime data.
                drag->exec(Qt::MoveAction);
                return;
            }
        }
    }
    QTreeWidget::mouseMoveEvent(event);
}

void CProjectTreeCtrl::mouseReleaseEvent(QMouseEvent* event) {
    const bool click = m_pressed && event->button() == Qt::LeftButton;
    m_pressed = false;
    // The base class runs first, so the selection is updated before the handlers read it. A left
    // release counts as a click only after a left press with no drag started.
    QTreeWidget::mouseReleaseEvent(event);
    if (event->button() == Qt::RightButton) {
        // The context menu opens only over a label.
        if (QTreeWidgetItem* item = LabelAt(event->position().toPoint()))
            OnRightClick(*item, event->globalPosition().toPoint());
        return;
    }
    if (click)
        if (QTreeWidgetItem* item = LabelAt(event->position().toPoint()))
            OnClick(*item);
}

void CProjectTreeCtrl::mouseDoubleClickEvent(QMouseEvent* event) {
    // The base class runs first; only a left double-click on a label is dispatched.
    QTreeWidget::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton)
        if (QTreeWidgetItem* item = LabelAt(event->position().toPoint()))
            OnDoubleClick(*item);
}

void CProjectTreeCtrl::contextMenuEvent(QContextMenuEvent* event) {
    // The right-button release showed the menu already.
    event->accept();
}

// A single click opens program units and the user header and source; every other kind waits for a
// double-click.
void CProjectTreeCtrl::OnClick(QTreeWidgetItem& item) {
    switch (KindOf(item)) {
    case Kind::ProgramUnit:
        m_frame.OnOpenProgramUnitMessage(ObjectOf<CLogicProg>(&item));
        break;
    case Kind::UserHeader:
    case Kind::UserSource:
        if (CCodeProg* file = ObjectOf<CCodeProg>(&item))
            m_frame.OpenCodeFile(file);
        break;
    default:
        break;
    }
}

void CProjectTreeCtrl::OnDoubleClick(QTreeWidgetItem& item) {
    switch (KindOf(item)) {
    case Kind::ElementUsage:
        m_frame.OpenElementUsageView();
        break;
    case Kind::Device:
        ChangeDeviceType();
        break;
    case Kind::ProgramUnit:
        m_frame.OnOpenProgramUnitMessage(ObjectOf<CLogicProg>(&item));
        break;
    case Kind::UserInst:
        if (CUserInst* inst = ObjectOf<CUserInst>(&item))
            m_frame.OpenUserInstSource(inst);
        break;
    case Kind::SymbolTable:
        if (CSymbolTable* table = ObjectOf<CSymbolTable>(&item))
            m_frame.OpenSymbolTable(table);
        break;
    case Kind::ConfigPage:
        OpenConfigPage(item.data(0, kDataRole).toInt());
        break;
    case Kind::Instruction:
        InsertInstruction(item.data(0, kDataRole).toInt());
        break;
    default:
        break;
    }
}

// The root shares the program menu, and kinds not listed get no menu.
void CProjectTreeCtrl::OnRightClick(QTreeWidgetItem& item, const QPoint& globalPos) {
    int menu = 0;
    switch (KindOf(item)) {
    case Kind::Root:
    case Kind::ProgramFolder:
    case Kind::ProgramUnit:
        menu = kProgramMenu;
        break;
    case Kind::UserInstFolder:
    case Kind::UserInst:
        menu = kUserInstMenu;
        break;
    case Kind::SymbolFolder:
    case Kind::SymbolTable:
        menu = kSymbolTableMenu;
        break;
    default:
        return;
    }
    m_frame.ShowContextMenu(menu, globalPos);
}

// Nothing happens without a current model or when the dialog is cancelled. The chosen model is
// made current before ChangeDeviceType, and the previous model is restored when that call fails.
// On success the project is marked modified and the frame rebuilds the tree.
void CProjectTreeCtrl::ChangeDeviceType() {
    CProjectManager& document = m_frame.GetDocument();
    CDeviceType* current = document.GetCurrentModel();
    if (current == nullptr)
        return;
    // The catalog may be reloaded while the dialog runs; the previous model stays alive for the way back.
    const std::shared_ptr<CDeviceType> previous = current->Share();
    CDeviceType* chosen = m_frame.ChooseDeviceType(document.GetDeviceTypes(), current);
    if (chosen == nullptr)
        return;
    document.SetCurrentModel(chosen);
    if (!document.ChangeDeviceType(chosen, previous.get())) {
        document.SetCurrentModel(previous.get());
        return;
    }
    document.SetModified();
    m_frame.RebuildProjectTree(true);
}

void CProjectTreeCtrl::OpenConfigPage(int pageId) {
    // The sheet runs modally on the stack and opens on the page stored in the clicked item.
    CSystemConfigSheet sheet(const_cast<ResourceLibrary&>(m_resources), m_frame.GetDocument());
    sheet.SetStartPageId(pageId);
    sheet.DoModal(&m_frame);
}

void CProjectTreeCtrl::InsertInstruction(int32_t nodeTypeId) {
    // Ids above 999 up to 2000 are not inserted, so 1500 is skipped while 999 and 2001 are
    // inserted. The active ladder view is repainted either way.
    if (nodeTypeId <= kLastBuiltInNodeType || nodeTypeId > kLastStructuralNodeType)
        m_frame.InsertIntoActiveLadderView(nodeTypeId);
    m_frame.RepaintActiveLadderView();
}
