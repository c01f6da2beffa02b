#pragma once
#include "comm/CCommConfig.h"
#include "comm/dialogs/SerialPortNames.h"

#include "platform/widgets/TemplateDialog.h"

#include <QStringList>

class QComboBox;
class QDialog;
class QLineEdit;
class QRadioButton;
class QSpinBox;
class QWidget;
class ResourceLibrary;

// The connection dialog (template 174): edits the settings of "comm.config" and saves them on OK.
class CCommParaDlg {
public:
    static constexpr int kTemplateId = 174;

    // `portNames` fills the serial port list; the user may also type any device path.
    explicit CCommParaDlg(ResourceLibrary& resources, QWidget* parent = nullptr,
                          QStringList portNames = SerialPortNames());

    // IDOK when "comm.config" was written, else IDCANCEL.
    int DoModal();

private:
    void OnInitDialog();
    void UpdateControls();
    void OnConnectionType(qint32 type);
    void OnOK();
    bool TakeTimeOut();

    TemplateDialog m_template;
    QStringList m_portNames;
    QStringList m_parityTexts;

    QComboBox* m_comPort;
    QComboBox* m_parity;
    QComboBox* m_baudRate;
    QComboBox* m_stopBits;
    QComboBox* m_dataBits;
    QLineEdit* m_timeOut;
    QRadioButton* m_usb;
    QRadioButton* m_serial;
    CCommConfig m_settings;
    QComboBox* m_station;
    QRadioButton* m_ethernet;
    QLineEdit* m_ipAddress;
    QLineEdit* m_subnetMask;
    QLineEdit* m_gateway;
    QSpinBox* m_tcpPort;
    QSpinBox* m_ethernetStation;
};
