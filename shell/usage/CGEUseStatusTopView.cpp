/*
 * Builds the usage window's top pane from dialog 101, fills its tabs from an address type table,
 * and emits TypeChanged on a tab switch and LocateRequested whenever the locate text changes.
 */
#include "shell/usage/CGEUseStatusTopView.h"

#include "platform/widgets/ResourceLibrary.h"
#include "project/CAddrTypeTable.h"
#include "shell/usage/ElementGridLayout.h"

#include <QLabel>
#include <QLineEdit>
#include <QTabBar>
#include <QVBoxLayout>

namespace {
constexpr int kTemplateId = 101;
constexpr int kLocateLabelText = 509;
} // namespace

CGEUseStatusTopView::CGEUseStatusTopView(ResourceLibrary& resources, QWidget* parent)
    : QWidget(parent), m_resources(resources) {
    setObjectName(QStringLiteral("CGEUseStatusTopView"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    if (QWidget* form = m_resources.LoadDialog(kTemplateId, this)) {
        layout->addWidget(form);
        m_tabs = form->findChild<QTabBar*>(QStringLiteral("c1285"));
        m_label = form->findChild<QLabel*>(QStringLiteral("c1278"));
        m_edit = form->findChild<QLineEdit*>(QStringLiteral("c1277"));
    }
    // Unless all three controls come from the dialog, no signal is connected.
    if (m_tabs == nullptr || m_label == nullptr || m_edit == nullptr)
        return;
    m_tabs->setShape(QTabBar::RoundedNorth);
    m_tabs->setDrawBase(false);
    connect(m_tabs, &QTabBar::currentChanged, this, [this] {
        Refresh();
        emit TypeChanged();
    });
    // Each edit of the text is parsed in the selected type's number system; with no selected type
    // nothing is emitted.
    connect(m_edit, &QLineEdit::textChanged, this, [this](const QString& text) {
        const CAddrType* type = SelectedType();
        if (type != nullptr)
            emit LocateRequested(type, ElementGridLayout::ParseLocateNumber(text, type->MasterNumSys));
    });
}

void CGEUseStatusTopView::FillTabs(const CAddrTypeTable& types) {
    if (m_tabs == nullptr)
        return;
    m_types = &types;
    // The blocker keeps the removal and addition of tabs from emitting currentChanged, so filling
    // neither refreshes the label nor emits TypeChanged.
    const QSignalBlocker quiet(m_tabs);
    while (m_tabs->count() > 0)
        m_tabs->removeTab(0);
    for (const CAddrType* type : types.Records()) {
        if (type->ID >= kFirstHiddenTypeId)
            continue;
        const int tab = m_tabs->addTab(type->Prefix);
        // The tab stores the type's ID, not a pointer, so SelectedType looks it up in the table
        // again.
        m_tabs->setTabData(tab, type->ID);
    }
    m_tabs->setCurrentIndex(m_tabs->count() > 0 ? 0 : -1);
}

bool CGEUseStatusTopView::HasTabs() const {
    return m_tabs != nullptr && m_tabs->count() > 0;
}

const CAddrType* CGEUseStatusTopView::SelectedType() const {
    if (m_tabs == nullptr || m_types == nullptr || m_tabs->currentIndex() < 0)
        return nullptr;
    // Returns null if the table no longer holds a type with that ID.
    return m_types->FindAddrTypeByID(m_tabs->tabData(m_tabs->currentIndex()).toInt());
}

void CGEUseStatusTopView::Refresh() {
    // With no selected type the label keeps its former text.
    if (const CAddrType* type = SelectedType())
        m_label->setText(m_resources.LoadString(kLocateLabelText).replace(QStringLiteral("%s"), type->Prefix));
}
