/*
 * One modeless dialog with find, replace and go-to pages, created once per host and reused by
 * Open. The pages hand it their requests, and it posts each one to the host's active find target
 * on that target's message context, so the request runs after the current handler returns. Its
 * height follows the current page, and only that page's default button is made default. Closing it
 * releases it from the host and deletes it later.
 */
#include "ladder/dialogs/CDlgFindReplaceGo.h"

#include "ladder/FindStringIds.h"
#include "ladder/LadderFindTarget.h"
#include "ladder/dialogs/CDlgFind.h"
#include "ladder/dialogs/CDlgGo.h"
#include "ladder/dialogs/CDlgReplace.h"
#include "ladder/dialogs/FindDialogHost.h"
#include "ladder/dialogs/ShownAreaFocus.h"
#include "platform/GuiThread.h"
#include "platform/PromptPort.h"
#include "platform/widgets/ResourceLibrary.h"

#include <QComboBox>
#include <QTabWidget>

namespace {
// The tab widget takes this placeholder's name, so lookups by that name find the tabs.
constexpr int kTabPlaceholder = 1276;
// Without the template.
const QRect kDefaultRect(0, 0, 420, 340);
// The tab area used when the template gives no placeholder.
const QRect kDefaultTabRect(6, 6, 408, 328);
} // namespace

// An existing dialog keeps its current page; `page` is used only when the dialog is created.
CDlgFindReplaceGo* CDlgFindReplaceGo::Open(FindDialogHost& host, QWidget* hostWindow, Page page) {
    CDlgFindReplaceGo* dialog = host.GetFindDialog();
    if (!dialog) {
        dialog = new CDlgFindReplaceGo(host, hostWindow, page);
        host.SetFindDialog(dialog);
    }
    dialog->show();
    dialog->raise();
    dialog->activateWindow();
    dialog->FocusEntryBox();
    return dialog;
}

CDlgFindReplaceGo::CDlgFindReplaceGo(FindDialogHost& host, QWidget* parent, Page page)
    : QDialog(parent), m_host(&host), m_tabRect(kDefaultTabRect), m_fullRect(kDefaultRect) {
    setModal(false);
    // The template supplies the title, the full size and the tab area; without it the defaults
    // stay.
    if (std::unique_ptr<QWidget> layout{Resources().LoadDialog(kTemplateId)}) {
        setWindowTitle(layout->windowTitle());
        m_fullRect = QRect(QPoint(0, 0), layout->size());
        if (QWidget* placeholder = layout->findChild<QWidget*>(QStringLiteral("c%1").arg(kTabPlaceholder)))
            m_tabRect = placeholder->geometry();
    }
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("c%1").arg(kTabPlaceholder));
    m_tabs->setTabPosition(QTabWidget::North);
    m_tabs->setGeometry(m_tabRect);

    // The find page and the replace page share the host's find history.
    m_find = std::make_unique<CDlgFind>(*this, host.FindHistory());
    m_replace = std::make_unique<CDlgReplace>(*this, host.FindHistory());
    m_goTo = std::make_unique<CDlgGo>(*this);
    m_tabs->addTab(m_find->Widget(), PromptPort::LoadString(FindStringId::FindTab));
    m_tabs->addTab(m_replace->Widget(), PromptPort::LoadString(FindStringId::ReplaceTab));
    m_tabs->addTab(m_goTo->Widget(), PromptPort::LoadString(FindStringId::GoToTab));
    // The dialog shows only the top of its pages while it is collapsed.
    for (int index = 0; index < m_tabs->count(); ++index)
        ShownAreaFocus::Install(*m_tabs->widget(index));
    // The pages were loaded apart, each with its default button: one dialog has one.
    for (int index = 0; index < m_tabs->count(); ++index) {
        // Each default button is noted per page and then cleared; a later default button on the
        // same page replaces an earlier one.
        for (QPushButton* button : m_tabs->widget(index)->findChildren<QPushButton*>()) {
            if (button->isDefault()) {
                m_defaultButtons[index] = button;
                button->setDefault(false);
            }
        }
    }
    // Calls OnTabChanged by hand for the first page, since the connection is made only afterwards.
    m_tabs->setCurrentIndex(page);
    OnTabChanged(page);
    connect(m_tabs, &QTabWidget::currentChanged, this, &CDlgFindReplaceGo::OnTabChanged);
}

// The host may be going down already when it deletes the dialog: its pointer is a guarded one.
CDlgFindReplaceGo::~CDlgFindReplaceGo() = default;

ResourceLibrary& CDlgFindReplaceGo::Resources() const {
    // The resources come from the host, through the host pointer.
    return m_host->FindDialogResources();
}

void CDlgFindReplaceGo::PostClose() {
    // Posted, so reject runs later on the GUI thread and not inside the caller's handler.
    GuiThread::Post(this, [this] { reject(); });
}

void CDlgFindReplaceGo::PostExpand(bool expanded) {
    // The current page is checked when the posted call runs, not when it is posted.
    GuiThread::Post(this, [this, expanded] {
        // The go-to page keeps its own height when the find page's first message arrives after it was shown.
        if (m_tabs->currentIndex() != GoToPage)
            SetHeightLess(expanded ? 0 : kCollapsedLess);
    });
}

void CDlgFindReplaceGo::PostFindNext(const CFindInfo& criteria) {
    // The criteria are copied into the posted call; with no active target the request is dropped.
    if (LadderFindTarget* target = m_host->ActiveFindTarget())
        GuiThread::Post(target->MessageContext(), [target, criteria] { target->OnFindNext(criteria); });
}

void CDlgFindReplaceGo::PostReplace(const CReplaceInfo& criteria, bool all) {
    LadderFindTarget* target = m_host->ActiveFindTarget();
    // With no active target the replace request is dropped.
    if (!target)
        return;
    GuiThread::Post(target->MessageContext(), [target, criteria, all] {
        if (all)
            target->OnReplaceAll(criteria);
        else
            target->OnReplace(criteria);
    });
}

void CDlgFindReplaceGo::PostGotoNetwork(int number) {
    // With no active target the go-to request is dropped.
    if (LadderFindTarget* target = m_host->ActiveFindTarget())
        GuiThread::Post(target->MessageContext(), [target, number] { target->OnGotoNetwork(number); });
}

void CDlgFindReplaceGo::done(int result) {
    QDialog::done(result);
    // After closing, the host's pointer is dropped, so the next Open builds a new dialog.
    Release();
    deleteLater();
}

void CDlgFindReplaceGo::FocusEntryBox() {
    QWidget* entry = nullptr;
    // A page index other than the three known pages focuses nothing.
    switch (m_tabs->currentIndex()) {
    case FindPage:
        entry = m_find->FindTextCombo();
        break;
    case ReplacePage:
        entry = m_replace->FindTextCombo();
        break;
    case GoToPage:
        entry = m_goTo->NumberEdit();
        break;
    default:
        break;
    }
    if (entry)
        entry->setFocus(Qt::OtherFocusReason);
}

void CDlgFindReplaceGo::OnTabChanged(int index) {
    // Gives default status back to the new page's button noted at construction.
    if (index >= 0 && index < int(m_defaultButtons.size()) && m_defaultButtons[index])
        m_defaultButtons[index]->setDefault(true);
    switch (index) {
    case FindPage:
        SetHeightLess(m_find->IsCollapsed() ? kCollapsedLess : 0);
        break;
    case ReplacePage:
        SetHeightLess(m_replace->IsCollapsed() ? kCollapsedLess : 0);
        break;
    case GoToPage:
        SetHeightLess(kGoToLess);
        break;
    default:
        break;
    }
}

void CDlgFindReplaceGo::SetHeightLess(int less) {
    // With the default 420×340 size and a less of 60, the dialog becomes 420×280 and the tab
    // area's height becomes 268.
    setFixedSize(m_fullRect.width(), m_fullRect.height() - less);
    m_tabs->setGeometry(m_tabRect.adjusted(0, 0, 0, -less));
}

void CDlgFindReplaceGo::Release() {
    // Clears the host's pointer only while it still names this dialog.
    if (m_host && m_host->GetFindDialog() == this)
        m_host->SetFindDialog(nullptr);
}
