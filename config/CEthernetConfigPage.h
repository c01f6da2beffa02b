#pragma once
#include "config/SystemConfigPage.h"
#include "config/model/EthernetSettings.h"

class CIPAddressCtrl;
class QLineEdit;

// The Ethernet page (template 232): the PLC's own address, subnet mask and gateway, and the port and station
// of its Modbus TCP slave. A port outside 0-65535 or a station outside 0-255 is refused with the standard
// message and keeps the page. OK writes the record; its four unused bytes keep their values.
class CEthernetConfigPage : public SystemConfigPage {
public:
    static constexpr int kTemplateId = 232;

    CEthernetConfigPage(ResourceLibrary& resources, CProjectManager& project);

    void OnOK() override;

protected:
    void OnInitDialog() override;
    bool DoDataExchange(bool saveAndValidate) override;

private:
    EthernetSettings m_settings;
    uint16_t m_port = 502;
    uint8_t m_station = 1;
    uint32_t m_ipAddress = EthernetSettings::Address(192, 168, 100, 120);
    uint32_t m_subnetMask = EthernetSettings::Address(255, 255, 255, 0);
    uint32_t m_gateway = EthernetSettings::Address(192, 168, 100, 100);
    CIPAddressCtrl* m_ipAddressCtrl = nullptr;
    CIPAddressCtrl* m_subnetMaskCtrl = nullptr;
    CIPAddressCtrl* m_gatewayCtrl = nullptr;
    QLineEdit* m_portEdit = nullptr;
    QLineEdit* m_stationEdit = nullptr;
};
