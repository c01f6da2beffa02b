#pragma once
#include "config/ConfigPageRules.h"
#include "config/SystemConfigPage.h"
#include "config/model/SerialPortSettings.h"

#include <array>

class QComboBox;
class QListWidget;

// The serial-port page (template 185): one line per serial port of the model and the port's protocol, work
// mode, baud rate, frame and station. Every change is kept at once in the port's copy, so switching ports
// loses nothing; OK writes all ports. A combo without a selection (a stored value the list does not offer)
// keeps the stored value.
class CSysCommConfigPage : public SystemConfigPage {
public:
    static constexpr int kTemplateId = 185;

    CSysCommConfigPage(ResourceLibrary& resources, CProjectManager& project, const ConfigPageRules& rules);

    void OnOK() override;

    // Shows the selected port's values and enables the combos its protocol uses.
    void LoadCurrentPort();
    // Keeps the combos' selections in the selected port's copy.
    void SaveCurrentPort();

protected:
    void OnInitDialog() override;

private:
    // The selected port's index; -1 when no port line is selected.
    int FindSelectedPort() const;
    void OnPortSelected();
    void OnProtocolChanged();
    void FillOfferedLists(int portIndex);
    QString ProtocolText(int code) const;
    QString WorkModeText(int code) const;

    const ConfigPageRules& m_rules;
    int m_portCount = 0;
    std::array<SerialPortSettings, SystemConfigLayout::kMaxSerialPorts> m_ports{};
    QListWidget* m_portList = nullptr;
    QComboBox* m_protocol = nullptr;
    QComboBox* m_workMode = nullptr;
    QComboBox* m_baud = nullptr;
    QComboBox* m_dataBits = nullptr;
    QComboBox* m_stopBits = nullptr;
    QComboBox* m_parity = nullptr;
    QComboBox* m_station = nullptr;
};
