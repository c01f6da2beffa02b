#include "shell/CMDITabGroups.h"

#include "platform/widgets/OpenCellEditors.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMouseEvent>
#include <QTabBar>

namespace {
// How far beyond its bar a tab must be dragged to count as dropped elsewhere.
constexpr int kDropDistance = 12;
} // namespace

CMDITabGroups::CMDITabGroups(QWidget* parent) : QSplitter(parent) {
    setChildrenCollapsible(false);
    m_activeGroup = AddGroup(0);
}

QMdiArea* CMDITabGroups::AddGroup(int index) {
    auto* group = new QMdiArea;
    group->setViewMode(QMdiArea::TabbedView);
    group->setTabsClosable(true);
    group->setTabsMovable(true);
    group->setDocumentMode(true);
    group->setBackground(m_background);
    insertWidget(index, group);
    m_groups.insert(index, group);
    connect(group, &QMdiArea::subWindowActivated, this,
            [this, group](QMdiSubWindow* document) { OnGroupActivated(group, document); });
    WatchTabBar(*group);
    return group;
}

void CMDITabGroups::SetBackground(const QColor& colour) {
    m_background = colour;
    for (QMdiArea* group : std::as_const(m_groups))
        group->setBackground(colour);
}

void CMDITabGroups::WatchTabBar(QMdiArea& group) {
    auto* bar = group.findChild<QTabBar*>();
    // Called for every new document: a bar watched already must not ask for its menu twice.
    if (bar != nullptr && bar->contextMenuPolicy() != Qt::CustomContextMenu) {
        bar->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(bar, &QTabBar::customContextMenuRequested, this, [this, bar](const QPoint& pos) {
            if (QMdiSubWindow* document = DocumentAtTab(*bar, pos))
                emit TabMenuRequested(document, bar->mapToGlobal(pos));
        });
        bar->installEventFilter(this);
    }
}

QMdiSubWindow* CMDITabGroups::DocumentAtTab(QTabBar& bar, const QPoint& pos) const {
    const int tab = bar.tabAt(pos);
    for (QMdiArea* group : m_groups)
        if (group->findChild<QTabBar*>() == &bar)
            return group->subWindowList().value(tab);
    return nullptr;
}

void CMDITabGroups::OnGroupActivated(QMdiArea* group, QMdiSubWindow* document) {
    if (document == nullptr && group != m_activeGroup)
        return;
    m_activeGroup = group;
    // One document is active in the whole area: coming back to another group activates its document again (a
    // window that reads the project on activation does), and the window's return to the front after a popup or
    // dialog reactivates this group only.
    if (document != nullptr)
        for (QMdiArea* other : std::as_const(m_groups))
            if (other != group && other->activeSubWindow() != nullptr)
                other->setActiveSubWindow(nullptr);
    emit ActiveDocumentChanged(document);
}

QMdiSubWindow* CMDITabGroups::AddDocument(QWidget* widget) {
    QMdiArea* group = m_activeGroup ? m_activeGroup.data() : m_groups.first();
    QMdiSubWindow* document = group->addSubWindow(widget);
    document->setAttribute(Qt::WA_DeleteOnClose);
    // Whatever closes the window (its tab, a command, the project), a cell being typed in it is entered first.
    OpenCellEditors::CommitOnClose(*document);
    // Qt's window menu gives its entries keys of their own (Ctrl+W closes the document); the accelerator tables
    // are the program's only keys.
    if (QMenu* windowMenu = document->systemMenu())
        for (QAction* entry : windowMenu->actions())
            entry->setShortcuts({});
    Show(*group, *document);
    return document;
}

void CMDITabGroups::Show(QMdiArea& group, QMdiSubWindow& document) {
    // Its group may be left empty when it closes; the group learns it once the window has left it.
    connect(&document, &QObject::destroyed, this, &CMDITabGroups::OnDocumentClosed,
            Qt::ConnectionType(Qt::QueuedConnection | Qt::UniqueConnection));
    document.show();
    // The tab bar exists once the group holds a document.
    WatchTabBar(group);
    group.setActiveSubWindow(&document);
}

QMdiSubWindow* CMDITabGroups::ActiveDocument() const {
    return m_activeGroup ? m_activeGroup->activeSubWindow() : nullptr;
}

QList<QMdiSubWindow*> CMDITabGroups::Documents() const {
    QList<QMdiSubWindow*> documents;
    for (QMdiArea* group : m_groups)
        documents += group->subWindowList();
    return documents;
}

int CMDITabGroups::GroupOf(const QMdiSubWindow* document) const {
    for (int i = 0; i < m_groups.size(); ++i)
        if (m_groups[i]->subWindowList().contains(document))
            return i;
    return -1;
}

CMDITabGroups::AllowedMoves CMDITabGroups::Allowed() const {
    AllowedMoves allowed;
    const QMdiSubWindow* active = ActiveDocument();
    if (active == nullptr)
        return allowed;
    const int index = GroupOf(active);
    // A new group takes a document from a group that keeps one; all groups share one direction.
    const bool canSplit = m_activeGroup->subWindowList().size() > 1;
    allowed.newHorizontalGroup = canSplit && (GroupCount() == 1 || orientation() == Qt::Vertical);
    allowed.newVerticalGroup = canSplit && (GroupCount() == 1 || orientation() == Qt::Horizontal);
    allowed.nextGroup = index >= 0 && index + 1 < GroupCount();
    allowed.previousGroup = index > 0;
    return allowed;
}

bool CMDITabGroups::NewHorizontalGroup() {
    return Allowed().newHorizontalGroup && NewGroup(Qt::Vertical);
}

bool CMDITabGroups::NewVerticalGroup() {
    return Allowed().newVerticalGroup && NewGroup(Qt::Horizontal);
}

bool CMDITabGroups::NewGroup(Qt::Orientation orientation) {
    setOrientation(orientation);
    const int index = GroupOf(ActiveDocument());
    AddGroup(index + 1);
    return MoveActiveTo(index + 1);
}

bool CMDITabGroups::MoveToNextGroup() {
    return Allowed().nextGroup && MoveActiveTo(GroupOf(ActiveDocument()) + 1);
}

bool CMDITabGroups::MoveToPreviousGroup() {
    return Allowed().previousGroup && MoveActiveTo(GroupOf(ActiveDocument()) - 1);
}

bool CMDITabGroups::MoveActiveTo(int groupIndex) {
    QMdiSubWindow* document = ActiveDocument();
    QMdiArea* source = m_activeGroup;
    QMdiArea* target = Group(groupIndex);
    if (document == nullptr || target == nullptr || target == source)
        return false;
    // The document's own window moves, with its frame class and every hook on it.
    source->removeSubWindow(document);
    if (!DropIfEmpty(source)) {
        // A tabbed group shows its documents maximised; the one left in front must not come back framed.
        if (QMdiSubWindow* left = FrontDocument(*source))
            left->showMaximized();
    }
    m_activeGroup = target;
    target->addSubWindow(document);
    Show(*target, *document);
    return true;
}

QMdiSubWindow* CMDITabGroups::FrontDocument(const QMdiArea& group) {
    return group.activeSubWindow() ? group.activeSubWindow() : group.subWindowList().value(0);
}

bool CMDITabGroups::DropIfEmpty(QMdiArea* group) {
    if (!group->subWindowList().isEmpty() || GroupCount() < 2)
        return false;
    m_groups.removeOne(group);
    group->deleteLater();
    return true;
}

void CMDITabGroups::OnDocumentClosed() {
    for (QMdiArea* group : QList<QMdiArea*>(m_groups))
        DropIfEmpty(group);
    // The last document of the active group closed: a document of another group becomes the active one.
    if (m_activeGroup && m_groups.contains(m_activeGroup) && m_activeGroup->activeSubWindow())
        return;
    for (QMdiArea* group : std::as_const(m_groups))
        if (QMdiSubWindow* document = FrontDocument(*group)) {
            Show(*group, *document);
            return;
        }
}

bool CMDITabGroups::eventFilter(QObject* watched, QEvent* event) {
    auto* bar = qobject_cast<QTabBar*>(watched);
    if (bar == nullptr)
        return false;
    if (event->type() == QEvent::MouseButtonPress) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        m_pressedDocument =
            mouse->button() == Qt::LeftButton ? DocumentAtTab(*bar, mouse->position().toPoint()) : nullptr;
    } else if (event->type() == QEvent::MouseButtonRelease && m_pressedDocument) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const QPoint pos = mouse->position().toPoint();
        QMdiSubWindow* dropped = m_pressedDocument;
        m_pressedDocument = nullptr;
        if (!bar->rect().adjusted(0, -kDropDistance, 0, kDropDistance).contains(pos)) {
            if (QMdiArea* group = Group(GroupOf(dropped)))
                group->setActiveSubWindow(dropped);
            emit TabDropped(dropped, bar->mapToGlobal(pos));
        }
    }
    return false;
}
