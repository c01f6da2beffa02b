/*
 * Edits the serial-port part of the configuration block. OnInitDialog fills the port list and the
 * fixed value combos, loads every port's SerialPortSettings into m_ports, and then shows the first
 * port. Selecting a port refills the protocol and work-mode lists from that port's hardware
 * description, and LoadCurrentPort then selects the stored values. Each user choice in a combo
 * runs SaveCurrentPort on the same m_ports entry, and OnProtocolChanged first imposes a frame and
 * reloads the combos. OnOK stores every loaded copy back into the block and marks the project
 * modified.
 */
#include "config/CSysCommConfigPage.h"

#include "platform/widgets/ResourceLibrary.h"
#include "project/CHardwareConfig.h"
#include "project/base/OptionTables.h"

#include <QComboBox>
#include <QListWidget>
#include <algorithm>

namespace {

constexpr int kPortListId = 1242;
constexpr int kBaudId = 1050;
constexpr int kDataBitsId = 1051;
constexpr int kParityId = 1052;
constexpr int kStopBitsId = 1053;
constexpr int kWorkModeId = 1055;
constexpr int kProtocolId = 1056;
constexpr int kStationId = 1057;

// The baud list starts at code 2 (4800).
constexpr int kFirstListedBaudCode = 2;
// Data bits are listed from 5 to 8, so a stored value of 7 sits at position 7 - 5 = 2.
constexpr int kFirstDataBits = 5;
// The station combo holds 256 items, 0 through 255, so a stored station number is also its
// position in the list.
constexpr int kMaxStation = 255;

// These are protocol codes as stored in SerialPortSettings. ProgrammingPort has a text, but
// IsOfferedProtocol filters it out, so it never appears in the protocol combo.
enum Protocol { ModbusRtuSlave = 0, Fx2nSlave = 1, ProgrammingPort = 2, UserDefined = 3, BacnetMstp = 4 };
// Parity values are positions in the parity combo, which holds the three kParityTexts. Only the
// two values that SetFrame imposes are named.
enum Parity { NoParity = 0, EvenParity = 2 };

constexpr int kParityTexts[] = {467, 468, 469};

// Maps a protocol code to its string resource id. Any code not listed gives 0.
int ProtocolTextId(int code) {
    switch (code) {
    case ModbusRtuSlave:
        return 730;
    case Fx2nSlave:
        return 729;
    case ProgrammingPort:
        return 732;
    case UserDefined:
        return 731;
    case BacnetMstp:
        return 733;
    default:
        return 0;
    }
}

// ProgrammingPort and any unknown code are dropped even when a port's hardware description lists
// them.
bool IsOfferedProtocol(int code) {
    return code == ModbusRtuSlave || code == Fx2nSlave || code == UserDefined || code == BacnetMstp;
}

// Selects the item at that position; a position the list lacks leaves no selection.
void SelectPosition(QComboBox* combo, int position) {
    combo->setCurrentIndex(position >= 0 && position < combo->count() ? position : -1);
}

// Writes a whole frame at once. It is used where a protocol dictates data bits, parity and stop
// bits instead of the user.
void SetFrame(SerialPortSettings& port, uint8_t dataBits, uint8_t parity, uint8_t stopBits) {
    port.Set(SerialPortSettings::DataBits, dataBits);
    port.Set(SerialPortSettings::Parity, parity);
    port.Set(SerialPortSettings::StopBits, stopBits);
}

// What each protocol lets the user set besides protocol and work mode.
struct EnabledCombos {
    bool baud = false;
    bool frame = false; // data bits, stop bits, parity
    bool station = false;
};

// For example, Fx2nSlave leaves only the baud combo enabled because its frame is imposed.
// ProgrammingPort or any unknown code disables baud, frame and station alike.
EnabledCombos EnabledBy(int protocol) {
    switch (protocol) {
    case ModbusRtuSlave:
    case BacnetMstp:
        return {true, true, true};
    case Fx2nSlave:
        return {true, false, false};
    case UserDefined:
        return {true, true, false};
    default:
        return {};
    }
}

} // namespace

CSysCommConfigPage::CSysCommConfigPage(ResourceLibrary& resources, CProjectManager& project,
                                       const ConfigPageRules& rules)
    : SystemConfigPage(resources, project, kTemplateId), m_rules(rules) {}

void CSysCommConfigPage::OnInitDialog() {
    // The control lookups come first because every later step uses these pointers.
    m_portList = Control<QListWidget>(kPortListId);
    m_protocol = Control<QComboBox>(kProtocolId);
    m_workMode = Control<QComboBox>(kWorkModeId);
    m_baud = Control<QComboBox>(kBaudId);
    m_dataBits = Control<QComboBox>(kDataBitsId);
    m_stopBits = Control<QComboBox>(kStopBitsId);
    m_parity = Control<QComboBox>(kParityId);
    m_station = Control<QComboBox>(kStationId);

    // The port count is capped at the size of m_ports, so each index up to m_portCount stays
    // inside the array.
    m_portCount = std::min(Hardware().SerialPorts.GetCount(), SystemConfigLayout::kMaxSerialPorts);
    for (int i = 0; i < m_portCount; ++i) {
        // Rows are named PORT1, PORT2 and so on. FindSelectedPort matches this text, not the
        // UserRole data.
        auto* line = new QListWidgetItem(QStringLiteral("PORT%1").arg(i + 1), m_portList);
        line->setData(Qt::UserRole, i);
    }
    m_portList->setCurrentRow(0);

    // The baud combo's item data is the baud code, so position p holds code p + 2.
    for (int code = kFirstListedBaudCode; code < static_cast<int>(BaudRateTexts.size()); ++code)
        m_baud->addItem(BaudRateTexts[static_cast<std::size_t>(code)].toString(), code);
    // Position 4 (code 6) is only a default until LoadCurrentPort selects the stored code.
    m_baud->setCurrentIndex(4);
    for (int bits = kFirstDataBits; bits <= 8; ++bits)
        m_dataBits->addItem(QString::number(bits), bits);
    // Defaults to the last item, 8 data bits.
    m_dataBits->setCurrentIndex(m_dataBits->count() - 1);
    for (int parity = 0; parity < static_cast<int>(std::size(kParityTexts)); ++parity)
        m_parity->addItem(Resources().LoadString(kParityTexts[parity]), parity);
    m_parity->setCurrentIndex(0);
    // The item data is 1 or 2. LoadCurrentPort maps a stored 0 or 1 to position 0 and a stored 2
    // to position 1.
    m_stopBits->addItem(QStringLiteral("1"), 1);
    m_stopBits->addItem(QStringLiteral("2"), 2);
    m_stopBits->setCurrentIndex(0);
    for (int station = 0; station <= kMaxStation; ++station)
        m_station->addItem(QString::number(station), station);
    m_station->setCurrentIndex(0);

    for (int i = 0; i < m_portCount; ++i)
        m_ports[static_cast<std::size_t>(i)] = SerialPortSettings::Load(Block(), i);
    // Called directly because setCurrentRow(0) ran before the connections below, so no signal
    // delivered that first selection.
    OnPortSelected();

    QWidget* page = GetWidget();
    QObject::connect(m_portList, &QListWidget::currentRowChanged, page, [this] { OnPortSelected(); });
    // QComboBox::activated fires only on a user choice, not on setCurrentIndex. LoadCurrentPort's
    // selections therefore never trigger a save.
    QObject::connect(m_protocol, &QComboBox::activated, page, [this] { OnProtocolChanged(); });
    for (QComboBox* combo : {m_baud, m_dataBits, m_parity, m_stopBits, m_workMode, m_station})
        QObject::connect(combo, &QComboBox::activated, page, [this] { SaveCurrentPort(); });
}

// Returns the position of the first PORTn text equal to the current row's text, or -1 when no row
// is current.
int CSysCommConfigPage::FindSelectedPort() const {
    const QListWidgetItem* line = m_portList->currentItem();
    if (!line)
        return -1;
    for (int i = 0; i < m_portCount; ++i) {
        if (line->text() == QStringLiteral("PORT%1").arg(i + 1))
            return i;
    }
    return -1;
}

// The lists are refilled first so that LoadCurrentPort can find the stored protocol and work mode.
// A stored FX2N port gets the 7/Even/1 frame. SaveCurrentPort then writes back what the combos
// show; for example, a stored protocol the port does not offer is replaced by the first offered
// one.
void CSysCommConfigPage::OnPortSelected() {
    const int index = FindSelectedPort();
    if (index < 0)
        return;
    FillOfferedLists(index);
    SerialPortSettings& port = m_ports[static_cast<std::size_t>(index)];
    if (port.Get(SerialPortSettings::Protocol) == Fx2nSlave)
        SetFrame(port, 7, EvenParity, 1);
    LoadCurrentPort();
    SaveCurrentPort();
}

void CSysCommConfigPage::FillOfferedLists(int portIndex) {
    // Port descriptions are looked up by a 1-based ID, so list index 0 asks for ID 1.
    const CSerialPortConfig* description = Hardware().SerialPorts.FindByID(portIndex + 1);
    if (!description)
        return; // the lists keep the previous port's items
    m_protocol->clear();
    for (int32_t code : description->AvailableProtocol) {
        if (IsOfferedProtocol(code))
            m_protocol->addItem(ProtocolText(code), code);
    }
    m_workMode->clear();
    // Only work-mode codes 0 to 3 get an item. Other codes in the description are skipped.
    for (int slot = 0; slot < description->CountWorkModes(); ++slot) {
        const int32_t code = description->AvailableWorkMode[static_cast<std::size_t>(slot)];
        if (code >= 0 && code <= 3)
            m_workMode->addItem(WorkModeText(code), code);
    }
    // Selects the first offered mode. LoadCurrentPort replaces it only when the stored mode is
    // among the offered ones.
    m_workMode->setCurrentIndex(m_workMode->count() > 0 ? 0 : -1);
}

void CSysCommConfigPage::LoadCurrentPort() {
    const int index = FindSelectedPort();
    if (index < 0)
        return;
    const SerialPortSettings& port = m_ports[static_cast<std::size_t>(index)];
    // Stored code 6 selects position 4. A code below 2 gives a negative position and leaves the
    // combo without a selection.
    SelectPosition(m_baud, port.Get(SerialPortSettings::BaudCode) - kFirstListedBaudCode);
    SelectPosition(m_parity, port.Get(SerialPortSettings::Parity));
    SelectPosition(m_dataBits, port.Get(SerialPortSettings::DataBits) - kFirstDataBits);
    const int stopBits = port.Get(SerialPortSettings::StopBits);
    // Stop bits 0 and 1 map to position 0, and 2 maps to position 1.
    SelectPosition(m_stopBits, stopBits <= 1 ? 0 : stopBits - 1);
    // By code: a text search would take "RS232/RS485" for "RS232".
    if (const int mode = m_workMode->findData(port.Get(SerialPortSettings::WorkMode)); mode >= 0)
        m_workMode->setCurrentIndex(mode);
    const int protocol = m_protocol->findData(port.Get(SerialPortSettings::Protocol));
    // A protocol the list lacks falls back to the first offered item rather than to no selection.
    SelectPosition(m_protocol, protocol >= 0 ? protocol : 0);
    SelectPosition(m_station, port.Get(SerialPortSettings::StationNo));

    // The enabled combos follow the protocol stored in the port's copy.
    const EnabledCombos enabled = EnabledBy(port.Get(SerialPortSettings::Protocol));
    m_baud->setEnabled(enabled.baud);
    m_dataBits->setEnabled(enabled.frame);
    m_stopBits->setEnabled(enabled.frame);
    m_parity->setEnabled(enabled.frame);
    m_station->setEnabled(enabled.station);
}

// The item data is stored, not the position. For example, data-bits position 3 stores 8 and baud
// position 4 stores code 6.
void CSysCommConfigPage::SaveCurrentPort() {
    const int index = FindSelectedPort();
    if (index < 0)
        return;
    SerialPortSettings& port = m_ports[static_cast<std::size_t>(index)];
    const std::pair<QComboBox*, SerialPortSettings::Field> fields[] = {
        {m_baud, SerialPortSettings::BaudCode},     {m_dataBits, SerialPortSettings::DataBits},
        {m_stopBits, SerialPortSettings::StopBits}, {m_parity, SerialPortSettings::Parity},
        {m_workMode, SerialPortSettings::WorkMode}, {m_protocol, SerialPortSettings::Protocol},
        {m_station, SerialPortSettings::StationNo}};
    for (const auto& [combo, field] : fields) {
        if (combo->currentIndex() >= 0)
            port.Set(field, static_cast<uint8_t>(combo->currentData().toInt()));
    }
}

// The new protocol is stored before the frame is chosen. FX2N gets 7/Even/1 and Modbus RTU gets
// 8/None/1, while other protocols keep their frame. Load and then save make the combos and the
// copy agree.
void CSysCommConfigPage::OnProtocolChanged() {
    const int index = FindSelectedPort();
    if (index < 0)
        return;
    SerialPortSettings& port = m_ports[static_cast<std::size_t>(index)];
    if (m_protocol->currentIndex() >= 0)
        port.Set(SerialPortSettings::Protocol, static_cast<uint8_t>(m_protocol->currentData().toInt()));
    if (port.Get(SerialPortSettings::Protocol) == Fx2nSlave)
        SetFrame(port, 7, EvenParity, 1);
    else if (port.Get(SerialPortSettings::Protocol) == ModbusRtuSlave)
        SetFrame(port, 8, NoParity, 1);
    LoadCurrentPort();
    SaveCurrentPort();
}

// Saves the shown port once more, then stores each of the m_portCount copies at its own index in
// the block.
void CSysCommConfigPage::OnOK() {
    SaveCurrentPort();
    for (int i = 0; i < m_portCount; ++i)
        m_ports[static_cast<std::size_t>(i)].Store(Block(), i);
    MarkModified();
}

QString CSysCommConfigPage::ProtocolText(int code) const {
    return Resources().LoadString(ProtocolTextId(code));
}

QString CSysCommConfigPage::WorkModeText(int code) const {
    switch (code) {
    case 0:
        return QStringLiteral("RS232");
    case 1:
        return QStringLiteral("RS422");
    case 2:
        // The text for code 2 depends on whether the rules give the model a dual work mode.
        return m_rules.HasDualWorkMode(ModelId()) ? QStringLiteral("RS232/RS485") : QStringLiteral("RS485");
    case 3:
        return QStringLiteral("CurrentLoop");
    default:
        return {};
    }
}
