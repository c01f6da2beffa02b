/*
 * Edits the connection settings. DoModal reloads the settings file and fills the lists from the
 * port names, the shared baud table and fixed ranges. UpdateControls then mirrors m_settings into
 * the controls and enables only those of the chosen connection type. A type radio button stores
 * its type and refreshes the controls. OK copies every control back, checks the timeout and writes
 * the file before accepting. m_settings is the state that all the handlers share.
 */
#include "comm/dialogs/CCommParaDlg.h"

#include "comm/IpAddressText.h"
#include "platform/Crt32.h"
#include "platform/PromptPort.h"
#include "platform/widgets/ResourceLibrary.h"
#include "project/base/OptionTables.h"

#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <algorithm>
#include <span>

namespace {

// Ids of the template's controls, passed to Control<T>() to find each widget.
constexpr int kComPortId = 1049;
constexpr int kBaudRateId = 1050;
constexpr int kDataBitsId = 1051;
constexpr int kParityId = 1052;
constexpr int kStopBitsId = 1053;
constexpr int kStationId = 1057;
constexpr int kTimeOutId = 1339;
constexpr int kUsbId = 1311;
constexpr int kSerialId = 1312;
constexpr int kEthernetId = 1313;
constexpr int kIpAddressId = 1293;
constexpr int kGatewayId = 1294;
constexpr int kSubnetMaskId = 1295;
constexpr int kTcpPortId = 1332;
constexpr int kEthernetStationId = 1250;

constexpr int kParityTextFirst = 467;
constexpr int kTimeOutRangeText = 844;
constexpr int kTimeOutMissingText = 845;
constexpr int kSaveFailedText = 847;

// The dialog offers the rates up to 187500 of the shared table.
constexpr int kBaudRateCount = 9;
constexpr int kMinDataBits = 5;
constexpr int kMaxDataBits = 8;
constexpr int kMaxStation = 255;
// Bounds accepted on OK. A stored timeout below the minimum is raised to it on load.
constexpr qint32 kMinTimeOut = 1000;
constexpr qint32 kMaxTimeOut = 10000;

const char* const kStopBitTexts[] = {"1", "1.5", "2"};

// When no entry carries `data`, returns false and leaves the current selection unchanged.
bool SelectData(QComboBox* list, int data) {
    const int index = list->findData(data);
    if (index < 0)
        return false;
    list->setCurrentIndex(index);
    return true;
}

// Index lists (stop bits, parity) take 0 for a stored index they do not offer.
void SelectIndexOrFirst(QComboBox* list, qint32& stored) {
    // Resetting the stored index too makes UpdateControls, which selects by the stored value, land
    // on the same entry.
    if (!SelectData(list, stored)) {
        stored = 0;
        list->setCurrentIndex(0);
    }
}

// Falls back to the first entry when `data` is absent; SelectData alone would keep the earlier
// selection.
void SelectFirstThenData(QComboBox* list, int data) {
    list->setCurrentIndex(0);
    SelectData(list, data);
}

// Gives 0 when nothing is selected, because an invalid QVariant converts to 0.
int SelectedData(const QComboBox* list) {
    return list->currentData().toInt();
}

} // namespace

CCommParaDlg::CCommParaDlg(ResourceLibrary& resources, QWidget* parent, QStringList portNames)
    : m_template(resources, kTemplateId, parent), m_portNames(std::move(portNames)) {
    // The parity names are loaded once; OnInitDialog rebuilds the parity list from them on every
    // run.
    for (int id = kParityTextFirst; id < kParityTextFirst + 3; ++id)
        m_parityTexts << resources.LoadString(id);

    m_comPort = m_template.Control<QComboBox>(kComPortId);
    m_parity = m_template.Control<QComboBox>(kParityId);
    m_baudRate = m_template.Control<QComboBox>(kBaudRateId);
    m_stopBits = m_template.Control<QComboBox>(kStopBitsId);
    m_dataBits = m_template.Control<QComboBox>(kDataBitsId);
    m_timeOut = m_template.Control<QLineEdit>(kTimeOutId);
    m_usb = m_template.Control<QRadioButton>(kUsbId);
    m_serial = m_template.Control<QRadioButton>(kSerialId);
    m_station = m_template.Control<QComboBox>(kStationId);
    m_ethernet = m_template.Control<QRadioButton>(kEthernetId);
    m_ipAddress = m_template.Control<QLineEdit>(kIpAddressId);
    m_subnetMask = m_template.Control<QLineEdit>(kSubnetMaskId);
    m_gateway = m_template.Control<QLineEdit>(kGatewayId);
    m_tcpPort = m_template.Control<QSpinBox>(kTcpPortId);
    m_ethernetStation = m_template.Control<QSpinBox>(kEthernetStationId);

    // Typed paths count as typed, so a pseudo-terminal or any other device can be chosen.
    m_comPort->setEditable(true);
    // NoInsert keeps typed text out of the list, and without a completer a typed prefix is not
    // replaced by a listed port.
    m_comPort->setInsertPolicy(QComboBox::NoInsert);
    m_comPort->setCompleter(nullptr);
    for (QLineEdit* address : {m_ipAddress, m_subnetMask, m_gateway})
        address->setValidator(IpAddressText::NewValidator(address));
    // Spin boxes cannot leave these ranges, so no value outside them reaches the settings.
    m_tcpPort->setRange(0, 0xFFFF);
    m_ethernetStation->setRange(0, kMaxStation);

    // Each connection uses the dialog as its context object, so Qt removes the handlers when the
    // dialog is destroyed.
    QDialog* dialog = &m_template.Dialog();
    QObject::connect(m_usb, &QRadioButton::clicked, dialog, [this] { OnConnectionType(CCommConfig::kUsb); });
    QObject::connect(m_serial, &QRadioButton::clicked, dialog, [this] { OnConnectionType(CCommConfig::kSerial); });
    QObject::connect(m_ethernet, &QRadioButton::clicked, dialog, [this] { OnConnectionType(CCommConfig::kEthernet); });
    QObject::connect(m_template.Control<QPushButton>(IDOK), &QPushButton::clicked, dialog, [this] { OnOK(); });
    QObject::connect(m_template.Control<QPushButton>(IDCANCEL), &QPushButton::clicked, dialog, &QDialog::reject);
}

int CCommParaDlg::DoModal() {
    // The controls are refilled from the file before every show, so a run never starts from the
    // previous run's edits.
    OnInitDialog();
    return m_template.DoModal();
}

void CCommParaDlg::OnInitDialog() {
    // A file that does not load leaves the defaults, USB among them.
    m_settings = CCommConfig();
    // Resetting first keeps the previous run's values out when the file is read again.
    m_settings.ReadCommConfig(CCommConfig::DefaultPath());

    m_comPort->clear();
    for (int i = 0; i < m_portNames.size(); ++i)
        m_comPort->addItem(m_portNames[i], i + 1);
    m_comPort->setCurrentIndex(0);

    m_baudRate->clear();
    // The stored rate is matched by number, so each text carries its numeric value as data.
    for (const QStringView rate : std::span(BaudRateTexts).first(kBaudRateCount))
        m_baudRate->addItem(rate.toString(), rate.toInt());
    SelectData(m_baudRate, m_settings.BaudRate);

    m_dataBits->clear();
    for (int bits = kMinDataBits; bits <= kMaxDataBits; ++bits)
        m_dataBits->addItem(QString::number(bits), bits);
    if (!SelectData(m_dataBits, m_settings.DataBits))
        SelectData(m_dataBits, kMaxDataBits);

    m_stopBits->clear();
    for (int index = 0; index < int(std::size(kStopBitTexts)); ++index)
        m_stopBits->addItem(QString::fromLatin1(kStopBitTexts[index]), index);
    SelectIndexOrFirst(m_stopBits, m_settings.StopBitIndex);

    m_parity->clear();
    for (int index = 0; index < m_parityTexts.size(); ++index)
        m_parity->addItem(m_parityTexts[index], index);
    SelectIndexOrFirst(m_parity, m_settings.ParityIndex);

    // A stored value above the maximum is left as it is, and OK refuses it.
    m_settings.TimeOut = std::max(m_settings.TimeOut, kMinTimeOut);
    m_timeOut->setText(QString::number(m_settings.TimeOut));

    m_station->clear();
    // A stored station that is not listed, such as 0, falls back to station 1 through
    // SelectFirstThenData.
    for (int station = 1; station <= kMaxStation; ++station)
        m_station->addItem(QString::number(station), station);

    // setValue clamps a stored port or station outside its range to the nearest bound.
    m_tcpPort->setValue(m_settings.TcpPort);
    m_ethernetStation->setValue(m_settings.EthernetStation);
    m_ipAddress->setText(IpAddressText::Format(m_settings.IpAddress));
    m_subnetMask->setText(IpAddressText::Format(m_settings.SubnetMask));
    m_gateway->setText(IpAddressText::Format(m_settings.Gateway));

    UpdateControls();
}

void CCommParaDlg::UpdateControls() {
    // With index 0 selected first, a name not in the list shows the first port. The stored text
    // itself goes into the editable box when the name is non-empty or the list is empty.
    m_comPort->setCurrentIndex(0);
    const int port = m_comPort->findText(m_settings.ComPortName);
    if (port >= 0)
        m_comPort->setCurrentIndex(port);
    else if (!m_settings.ComPortName.isEmpty() || m_comPort->count() == 0)
        m_comPort->setEditText(m_settings.ComPortName);
    SelectFirstThenData(m_baudRate, m_settings.BaudRate);
    // For data and stop bits, a stored value that is not listed leaves the current selection,
    // which OnInitDialog set to its fallback.
    SelectData(m_dataBits, m_settings.DataBits);
    SelectData(m_stopBits, m_settings.StopBitIndex);
    SelectFirstThenData(m_parity, m_settings.ParityIndex);
    SelectFirstThenData(m_station, m_settings.Station);
    m_timeOut->setText(QString::number(m_settings.TimeOut));

    const qint32 type = m_settings.ConnectionType;
    // Radio buttons are exclusive only while one is checked; an unknown type checks none.
    for (QRadioButton* radio : {m_usb, m_serial, m_ethernet})
        radio->setAutoExclusive(false);
    // With exclusivity off, setChecked(false) can clear the button that is checked; an
    // auto-exclusive button refuses that.
    m_usb->setChecked(type == CCommConfig::kUsb);
    m_serial->setChecked(type == CCommConfig::kSerial);
    m_ethernet->setChecked(type == CCommConfig::kEthernet);
    for (QRadioButton* radio : {m_usb, m_serial, m_ethernet})
        radio->setAutoExclusive(true);

    // USB enables neither group; only the timeout stays editable for every type.
    const bool serial = type == CCommConfig::kSerial;
    for (QWidget* control :
         std::initializer_list<QWidget*>{m_comPort, m_baudRate, m_dataBits, m_stopBits, m_parity, m_station})
        control->setEnabled(serial);
    const bool ethernet = type == CCommConfig::kEthernet;
    for (QWidget* control :
         std::initializer_list<QWidget*>{m_ipAddress, m_subnetMask, m_gateway, m_tcpPort, m_ethernetStation})
        control->setEnabled(ethernet);
    m_timeOut->setEnabled(true);
}

void CCommParaDlg::OnConnectionType(qint32 type) {
    m_settings.ConnectionType = type;
    UpdateControls();
}

void CCommParaDlg::OnOK() {
    // interpretText commits text still being typed in a spin box, which value() would otherwise
    // miss.
    m_tcpPort->interpretText();
    m_ethernetStation->interpretText();
    // The edit text is used, so a typed device path is saved exactly as entered.
    m_settings.ComPortName = m_comPort->currentText();
    m_settings.BaudRate = SelectedData(m_baudRate);
    m_settings.DataBits = SelectedData(m_dataBits);
    m_settings.StopBitIndex = SelectedData(m_stopBits);
    m_settings.ParityIndex = SelectedData(m_parity);
    m_settings.Station = SelectedData(m_station);
    m_settings.TcpPort = m_tcpPort->value();
    m_settings.EthernetStation = m_ethernetStation->value();
    m_settings.IpAddress = IpAddressText::Parse(m_ipAddress->text());
    m_settings.SubnetMask = IpAddressText::Parse(m_subnetMask->text());
    m_settings.Gateway = IpAddressText::Parse(m_gateway->text());
    // All fields are copied before this check, so after a refused timeout the other edits stay in
    // m_settings while the dialog remains open.
    if (!TakeTimeOut())
        return;
    // Saying OK while the old settings stay would mislead the next connection attempt.
    if (!WriteCommConfig(m_settings, CCommConfig::DefaultPath())) {
        PromptPort::MessageBox(kSaveFailedText, MB_OK | MB_ICONERROR);
        return;
    }
    m_template.Dialog().accept();
}

bool CCommParaDlg::TakeTimeOut() {
    const QString text = m_timeOut->text();
    if (text.isEmpty()) {
        PromptPort::MessageBox(kTimeOutMissingText);
        m_timeOut->setFocus();
        return false;
    }
    // The value is stored before the range check, so a refused timeout stays in m_settings until
    // it is corrected.
    m_settings.TimeOut = Crt32::AToI(text);
    // Example: 999 and 10001 are refused, while 1000 and 10000 are accepted.
    if (m_settings.TimeOut < kMinTimeOut || m_settings.TimeOut > kMaxTimeOut) {
        PromptPort::MessageBox(kTimeOutRangeText);
        m_timeOut->setFocus();
        return false;
    }
    return true;
}
