#pragma once
#include "config/CCanConfigSheet.h"
#include "config/SystemConfigPage.h"

// The CAN page (template 229): a tab per CAN port of the model (at most two), each with its baud rate,
// filter mode, acceptance code and mask. OK writes the record marker, the port count and the ports' records,
// the second after the first (they share one byte).
class CCanConfigPage : public SystemConfigPage {
public:
    static constexpr int kTemplateId = 229;

    CCanConfigPage(ResourceLibrary& resources, CProjectManager& project);

    void OnOK() override;

protected:
    void OnInitDialog() override;

private:
    int m_portCount;
    CCanConfigSheet m_sheet;
    CanSettings m_settings;
};
