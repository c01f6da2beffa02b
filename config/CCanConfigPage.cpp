#include "config/CCanConfigPage.h"

#include "project/CHardwareConfig.h"

#include <QRect>
#include <QWidget>
#include <algorithm>

namespace {

// Where the tabs lie within the page.
constexpr QRect kSheetPlace(25, 25, 350, 180);
constexpr uint8_t kSingleFilter = 0;
constexpr uint32_t kAcceptEveryFrame = 0xFFFFFFFF;

} // namespace

CCanConfigPage::CCanConfigPage(ResourceLibrary& resources, CProjectManager& project)
    : SystemConfigPage(resources, project, kTemplateId),
      m_portCount(std::clamp(Hardware().CAN, 0, CanSettings::kMaxPorts)), m_sheet(resources, m_portCount) {}

void CCanConfigPage::OnInitDialog() {
    m_settings = CanSettings::Load(Block());
    for (int i = 0; i < m_portCount; ++i) {
        CanPort port = m_settings.Port(i);
        // A record the page never wrote holds no filter: start with one that accepts every frame.
        if (!m_settings.HoldsPort(i))
            port = {port.baudKbps, kSingleFilter, 0, kAcceptEveryFrame};
        m_sheet.Port(i).SetPort(port);
    }
    QWidget* tabs = m_sheet.Create(GetWidget());
    for (int i = 0; i < m_portCount; ++i)
        m_sheet.SetPageCaption(i, QStringLiteral("CAN%1").arg(i + 1));
    if (m_portCount > 0) {
        // Never smaller than its controls need, whatever the font.
        tabs->setGeometry(QRect(kSheetPlace.topLeft(), kSheetPlace.size().expandedTo(tabs->sizeHint())));
        GetWidget()->setMinimumSize(GetWidget()->minimumSize().expandedTo(
            tabs->geometry().size() + QSize(2 * kSheetPlace.left(), 2 * kSheetPlace.top())));
        tabs->setAutoFillBackground(true); // covers the page's "not supported" text
        tabs->raise();
    }
    if (m_portCount == CanSettings::kMaxPorts) {
        // Both ports' tabs exist when OK collects them.
        m_sheet.SetActivePage(1);
        m_sheet.SetActivePage(0);
    }
}

void CCanConfigPage::OnOK() {
    m_settings.SetMarker(CanSettings::kRecordMarker);
    m_settings.SetPortCount(static_cast<uint8_t>(m_portCount));
    for (int i = 0; i < m_portCount; ++i)
        m_settings.SetPort(i, m_sheet.Port(i).Collect());
    WriteBack(m_settings);
}
