/*
 * Builds the system configuration sheet. The constructor sets the header, the list look and the
 * icon, then adds the pages in display order; the CAN and Ethernet pages are added only when the
 * hardware counts for them are above zero. The AddPage wrapper records each page's
 * SystemConfigPageId in m_pageIds at the same index as the sheet's page, and SetStartPageId and
 * GetPageId depend on that.
 */
#include "config/CSystemConfigSheet.h"

#include "config/SystemConfigPageId.h"
#include "platform/widgets/ResourceLibrary.h"
#include "project/CProjectManager.h"

namespace {

constexpr int kCaptionText = 130;
constexpr int kIconId = 128;
constexpr int kHeaderHeight = 40;
constexpr int kListWidth = 150;

} // namespace

// Several pages keep a reference to m_rules. This works because m_rules is declared before the
// pages, so it is moved in before they are built.
CSystemConfigSheet::CSystemConfigSheet(ResourceLibrary& resources, CProjectManager& project, ConfigPageRules rules)
    : CBCGPPropertySheet(resources.LoadString(kCaptionText)), m_rules(std::move(rules)),
      m_commPage(resources, project, m_rules), m_powerOffSavePage(resources, project, m_rules),
      m_bdModulePage(resources, project), m_quorraModulePage(resources, project, m_rules),
      m_ioPage(resources, project, m_rules), m_canPage(resources, project), m_ethernetPage(resources, project) {
    EnablePageHeader(kHeaderHeight);
    SetLook(PropSheetLook_List, kListWidth);
    SetIcon(resources.Icon(kIconId));
    // The order of the AddPage calls fixes the page indexes, so the I/O page is index 0.
    AddPage(&m_ioPage, SystemConfigPageId::IOConfig);
    AddPage(&m_commPage, SystemConfigPageId::SerialPorts);
    AddPage(&m_powerOffSavePage, SystemConfigPageId::PowerOffSave);
    AddPage(&m_bdModulePage, SystemConfigPageId::BDBoard);
    AddPage(&m_quorraModulePage, SystemConfigPageId::QuorraModules);
    const CHardwareConfig& hardware = project.GetConfigCollection().HardwareConfig;
    if (hardware.CAN > 0)
        AddPage(&m_canPage, SystemConfigPageId::Can);
    if (hardware.ETH > 0)
        AddPage(&m_ethernetPage, SystemConfigPageId::Ethernet);
}

void CSystemConfigSheet::AddPage(CBCGPPropertyPage* page, int pageId) {
    CBCGPPropertySheet::AddPage(page);
    m_pageIds.push_back(pageId);
}

// Checks every page. If an id occurred twice, the last match would win. An id the sheet lacks
// leaves the active page unchanged.
void CSystemConfigSheet::SetStartPageId(int pageId) {
    for (int i = 0; i < GetPageCount(); ++i) {
        if (GetPageId(i) == pageId)
            SetActivePage(i);
    }
}

int CSystemConfigSheet::GetPageId(int index) const {
    return index >= 0 && index < static_cast<int>(m_pageIds.size()) ? m_pageIds[static_cast<std::size_t>(index)] : 0;
}
