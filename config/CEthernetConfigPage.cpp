/*
 * Edits the Ethernet record of the system configuration. OnInitDialog loads the record from the
 * page's block, copies its five values into members that replace the built-in defaults, and shows
 * them. DoDataExchange moves the members to and from the controls and checks the two numbers. OnOK
 * copies the members into the loaded record, sets its marker and writes it back, using the members
 * as the last successful exchange left them rather than the controls.
 */
#include "config/CEthernetConfigPage.h"

#include "platform/widgets/CIPAddressCtrl.h"
#include "platform/widgets/DataExchange.h"

#include <QLineEdit>

namespace {

constexpr int kIpAddressId = 1293;
constexpr int kGatewayId = 1294;
constexpr int kSubnetMaskId = 1295;
constexpr int kPortId = 1296;
constexpr int kStationId = 1297;

} // namespace

CEthernetConfigPage::CEthernetConfigPage(ResourceLibrary& resources, CProjectManager& project)
    : SystemConfigPage(resources, project, kTemplateId) {}

void CEthernetConfigPage::OnInitDialog() {
    m_ipAddressCtrl = Control<CIPAddressCtrl>(kIpAddressId);
    m_subnetMaskCtrl = Control<CIPAddressCtrl>(kSubnetMaskId);
    m_gatewayCtrl = Control<CIPAddressCtrl>(kGatewayId);
    m_portEdit = Control<QLineEdit>(kPortId);
    m_stationEdit = Control<QLineEdit>(kStationId);

    m_settings = EthernetSettings::Load(Block());
    m_ipAddress = m_settings.IpAddress();
    m_subnetMask = m_settings.SubnetMask();
    m_gateway = m_settings.Gateway();
    m_port = m_settings.TcpPort();
    m_station = m_settings.Station();
    // Showing comes after all five controls are looked up, since the exchange dereferences them.
    UpdateData(false);
}

bool CEthernetConfigPage::DoDataExchange(bool saveAndValidate) {
    if (!saveAndValidate) {
        m_ipAddressCtrl->SetAddress(m_ipAddress);
        m_subnetMaskCtrl->SetAddress(m_subnetMask);
        m_gatewayCtrl->SetAddress(m_gateway);
        m_portEdit->setText(QString::number(m_port));
        m_stationEdit->setText(QString::number(m_station));
        return true;
    }
    // Both numbers are checked before any member changes, so a refused entry such as port 70000
    // leaves all five values as they were.
    const std::optional<int32_t> port = DataExchange::ReadInteger(*m_portEdit, 0, 0xFFFF);
    if (!port)
        return false;
    const std::optional<int32_t> station = DataExchange::ReadInteger(*m_stationEdit, 0, 0xFF);
    if (!station)
        return false;
    // The range checks make these narrowings lossless: 65535 fits uint16_t and 255 fits uint8_t.
    m_port = static_cast<uint16_t>(*port);
    m_station = static_cast<uint8_t>(*station);
    m_ipAddressCtrl->GetAddress(m_ipAddress);
    m_subnetMaskCtrl->GetAddress(m_subnetMask);
    m_gatewayCtrl->GetAddress(m_gateway);
    return true;
}

void CEthernetConfigPage::OnOK() {
    m_settings.SetMarker(EthernetSettings::kRecordMarker);
    m_settings.SetIpAddress(m_ipAddress);
    m_settings.SetSubnetMask(m_subnetMask);
    m_settings.SetGateway(m_gateway);
    m_settings.SetTcpPort(m_port);
    m_settings.SetStation(m_station);
    WriteBack(m_settings);
}
