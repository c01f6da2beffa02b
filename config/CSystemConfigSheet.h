#pragma once
#include "config/CBDModulePage.h"
#include "config/CCanConfigPage.h"
#include "config/CEthernetConfigPage.h"
#include "config/CIOConfigPage.h"
#include "config/CPowerOffSavePage.h"
#include "config/CQuorraModulePage.h"
#include "config/CSysCommConfigPage.h"
#include "config/ConfigPageRules.h"
#include "platform/widgets/CBCGPPropertySheet.h"

#include <vector>

// The system configuration sheet: the pages of the project's configuration block beside a list of their
// titles, I/O, serial ports, power-off retention, BD board and bus modules, then CAN and Ethernet for models
// that have them. Each page writes its record on OK if it was shown; Cancel and closing write nothing.
class CSystemConfigSheet : public CBCGPPropertySheet {
public:
    CSystemConfigSheet(ResourceLibrary& resources, CProjectManager& project, ConfigPageRules rules = {});

    // The page (SystemConfigPageId) shown first; the first page when the sheet lacks it. Before DoModal.
    void SetStartPageId(int pageId);
    // The SystemConfigPageId of the index-th page; 0 for an index without a page.
    int GetPageId(int index) const;

private:
    void AddPage(CBCGPPropertyPage* page, int pageId);

    const ConfigPageRules m_rules;
    CSysCommConfigPage m_commPage;
    CPowerOffSavePage m_powerOffSavePage;
    CBDModulePage m_bdModulePage;
    CQuorraModulePage m_quorraModulePage;
    CIOConfigPage m_ioPage;
    CCanConfigPage m_canPage;
    CEthernetConfigPage m_ethernetPage;
    std::vector<int> m_pageIds;
};
