/*
 * Builds the usage window from the top pane, the element grid on the left and the uses list on the
 * right, and wires them together: a tab switch refreshes the grid, the locate edit moves the grid,
 * a chosen element fills the uses list, and an activated use opens its place. Activate rebuilds
 * the project's cross-reference before each refresh, and ObjectsGoing marks the index stale and
 * queues that rebuild.
 */
#include "shell/usage/CGEUseStatusView.h"

#include "ladder/CAddrIndexTableCollection.h"
#include "project/CAddrType.h"
#include "project/CProjectManager.h"
#include "shell/usage/CGEUseStatusTopView.h"
#include "shell/usage/CLeftView.h"
#include "shell/usage/CRightView.h"

#include <QSplitter>
#include <QTabBar>
#include <QVBoxLayout>

CGEUseStatusView::CGEUseStatusView(CGEUseStatusDoc& document, ResourceLibrary& resources, QWidget* parent)
    : QWidget(parent), m_document(document) {
    setObjectName(QStringLiteral("CGEUseStatusView"));
    UsageWindowHost* host = m_document.GetHost();
    auto* outer = new QSplitter(Qt::Vertical, this);
    m_top = new CGEUseStatusTopView(resources, outer);
    auto* inner = new QSplitter(Qt::Horizontal, outer);
    m_left = new CLeftView(resources, host ? host->UsageRegistryKey() : nullptr, inner);
    m_right = new CRightView(resources, inner);
    outer->setSizes({40, 400});
    // Extra height goes to the lower splitter, which holds the grid and the uses list.
    outer->setStretchFactor(1, 1);
    inner->setSizes({350, 300});
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(outer);

    connect(m_top, &CGEUseStatusTopView::TypeChanged, this, [this] { Refresh(false); });
    connect(m_top, &CGEUseStatusTopView::LocateRequested, m_left, &CLeftView::LocateElement);
    connect(m_left, &CLeftView::ElementChosen, this, &CGEUseStatusView::ShowUses);
    connect(m_right, &CRightView::PlaceActivated, this, &CGEUseStatusView::OpenPlace);
}

void CGEUseStatusView::Activate() {
    m_indexStale = false;
    if (UsageWindowHost* host = m_document.GetHost())
        host->UsageProject().RebuildCrossReference();
    Refresh(true);
}

void CGEUseStatusView::ProjectChanged() {
    Activate();
}

void CGEUseStatusView::ObjectsGoing() {
    m_right->Clear();
    // std::exchange returns the previous flag, so only the first call while the index is stale
    // queues an Activate.
    if (std::exchange(m_indexStale, true))
        return;
    QMetaObject::invokeMethod(
        this,
        [this] {
            // The flag is checked again because a ShowUses in between may already have run
            // Activate.
            if (m_indexStale)
                Activate();
        },
        Qt::QueuedConnection);
}

void CGEUseStatusView::Refresh(bool keepElement) {
    // The uses listed point into the index that is being replaced.
    m_right->Clear();
    UsageWindowHost* host = m_document.GetHost();
    if (host == nullptr)
        return;
    // A tab switch passes false, so the element is kept only on Activate.
    const std::optional<int32_t> element = keepElement ? m_left->SelectedElement() : std::nullopt;
    // The tabs' types may be gone with a model change: the prefix is taken from the tab's text.
    QTabBar* tabs = m_top->GetTabs();
    const QString prefix = tabs && tabs->currentIndex() >= 0 ? tabs->tabText(tabs->currentIndex()) : QString();
    {
        // Blocking m_top keeps the reselecting setCurrentIndex from emitting TypeChanged and
        // running Refresh again.
        const QSignalBlocker quiet(m_top);
        m_top->FillTabs(host->UsageProject().GetConfigCollection().AddrTypeTable);
        // If tab P had element 5 selected, tab P is selected again after the refill and element 5
        // is located below; if P is gone, the first tab stays and nothing is located.
        for (int tab = 0; tabs && tab < tabs->count(); ++tab)
            if (tabs->tabText(tab) == prefix)
                tabs->setCurrentIndex(tab);
    }
    m_top->Refresh();
    const CAddrType* type = m_top->SelectedType();
    m_left->SelectAddrType(type, host->UsageCrossReference(), SymbolAddresses());
    if (element && type && type->Prefix == prefix)
        m_left->LocateElement(type, *element);
}

QSet<QString> CGEUseStatusView::SymbolAddresses() const {
    QSet<QString> addresses;
    if (const UsageWindowHost* host = m_document.GetHost())
        for (const CSymbolTable* table : host->UsageProject().GetSymbolTables().GetTables())
            for (const CSymbolNode* row : table->GetNodes())
                addresses.insert(row->Addr());
    return addresses;
}

void CGEUseStatusView::ShowUses(std::optional<int32_t> element) {
    // The index went with the objects; the refresh shows the located element's uses again.
    if (m_indexStale) {
        Activate();
        return;
    }
    UsageWindowHost* host = m_document.GetHost();
    // The grid's own copy of the prefix: the type it was made from may have gone with a model change.
    const QString& prefix = m_left->GetModel().Layout().Prefix();
    const CAddrIndexTableCollection* index = host ? host->UsageCrossReference() : nullptr;
    // A missing element, prefix or index clears the uses list.
    if (!element || prefix.isEmpty() || index == nullptr) {
        m_right->Clear();
        return;
    }
    const CAddrIndexTable* table = index->FindTable(prefix);
    // An unknown prefix or element passes null to the right view.
    m_right->ShowElementUses(table ? table->FindNode(*element) : nullptr,
                             host->UsageProject().GetConfigCollection().LadderNodeTypeTable);
}

void CGEUseStatusView::OpenPlace(const CLocateInfoNode& listed) {
    // The list may empty while the unit opens (its password is asked); the place stays.
    const CLocateInfoNode place = listed;
    UsageWindowHost* host = m_document.GetHost();
    // Places without a unit are not opened.
    if (host == nullptr || place.Unit == nullptr)
        return;
    host->OpenUsePlace(place);
}
