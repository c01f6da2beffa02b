/*
 * Runs the batch-watch dialog. It fills the type list from the address-type table, and each type
 * the user picks rebuilds the width and data-type lists from that type's Modbus areas. Two rules
 * then tie the lists together: choosing float forces width 32, and changing the width while float
 * is chosen drops the format back to signed. OK copies every control into the public fields and
 * accepts. DoModal must run OnInitDialog before the template's modal loop, so the lists are filled
 * anew on each showing.
 */
#include "comm/dialogs/CStatusNodeDlg.h"

#include "comm/ModbusArea.h"
#include "comm/dialogs/WatchRowTexts.h"
#include "platform/Crt32.h"
#include "platform/PromptPort.h"
#include "project/dialogs/AddrTypeCombo.h"
#include "project/CAddrTypeTable.h"
#include "project/DataFormatCode.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace {

constexpr int kTypeListId = 1054;
constexpr int kWidthListId = 1055;
constexpr int kDataTypeListId = 1056;
constexpr int kStartEditId = 1265;
constexpr int kCountEditId = 1266;

// The dialog names the 16-bit width "字" where the grid says "单字".
constexpr int kWordText = 445;

} // namespace

CStatusNodeDlg::CStatusNodeDlg(ResourceLibrary& resources, const CAddrTypeTable& addrTypes, QWidget* parent)
    : m_addrTypes(addrTypes), m_template(resources, kTemplateId, parent),
      m_type(m_template.Control<QComboBox>(kTypeListId)), m_start(m_template.Control<QLineEdit>(kStartEditId)),
      m_width(m_template.Control<QComboBox>(kWidthListId)), m_dataType(m_template.Control<QComboBox>(kDataTypeListId)),
      m_count(m_template.Control<QLineEdit>(kCountEditId)) {
    QDialog& dialog = m_template.Dialog();
    // Only the user's choices count: a selection the dialog makes itself changes no other list.
    QObject::connect(m_type, &QComboBox::activated, &dialog, [this] { OnTypeChanged(); });
    QObject::connect(m_dataType, &QComboBox::activated, &dialog, [this] { OnDataTypeChanged(); });
    QObject::connect(m_width, &QComboBox::activated, &dialog, [this] { OnWidthChanged(); });
    QObject::connect(m_template.Control<QPushButton>(IDOK), &QPushButton::clicked, &dialog, [this] { OnOK(); });
    QObject::connect(m_template.Control<QPushButton>(IDCANCEL), &QPushButton::clicked, &dialog, &QDialog::reject);
}

int CStatusNodeDlg::DoModal() {
    // Each run starts over: type list refilled, start 0, count 1.
    OnInitDialog();
    return m_template.DoModal();
}

void CStatusNodeDlg::OnInitDialog() {
    m_type->clear();
    FillAddrTypeCombo(*m_type, m_addrTypes);
    m_start->setText(QStringLiteral("0"));
    m_count->setText(QStringLiteral("1"));
    // The activated signals fire only on user choices, so the first type's lists must be built
    // here or they would stay empty.
    OnTypeChanged();
}

void CStatusNodeDlg::Select(QComboBox* combo, int32_t value) {
    // findData gives -1 for a value the list lacks, and index -1 leaves the combo with no
    // selection.
    combo->setCurrentIndex(combo->findData(value));
}

void CStatusNodeDlg::OnTypeChanged() {
    m_width->clear();
    m_dataType->clear();
    const auto* type = m_type->currentData().value<const CAddrType*>();
    // No type means an empty address-type table; both lists stay empty.
    if (!type)
        return;
    const bool coils = type->BitModbusArea == static_cast<uint8_t>(ModbusArea::Coils);
    const bool holding = type->WordModbusArea == static_cast<uint8_t>(ModbusArea::HoldingRegisters);
    const bool noBits = type->BitModbusArea == static_cast<uint8_t>(ModbusArea::None);
    const bool noWords = type->WordModbusArea == static_cast<uint8_t>(ModbusArea::None);
    // A coil-only type offers just width 1 and binary, already selected.
    if (coils && noWords) {
        m_width->addItem(WatchRowTexts::WidthText(1), 1);
        m_dataType->addItem(WatchRowTexts::FormatText(DataFormatBinary), DataFormatBinary);
        m_width->setCurrentIndex(0);
        m_dataType->setCurrentIndex(0);
        return;
    }
    // Any other mix gets empty lists: a word area other than holding registers, or a bit area
    // other than coils or none. For example, holding registers with a non-coil bit area shows
    // nothing.
    if (!holding || !(coils || noBits))
        return;
    // A type with both areas gets the bit width first, then the word widths.
    if (coils)
        m_width->addItem(WatchRowTexts::WidthText(1), 1);
    m_width->addItem(PromptPort::LoadString(kWordText), 16);
    m_width->addItem(WatchRowTexts::WidthText(32), 32);
    Select(m_width, 16);
    for (const int32_t format :
         {DataFormatUnsigned, DataFormatSigned, DataFormatBinary, DataFormatHex, DataFormatFloat})
        m_dataType->addItem(WatchRowTexts::FormatText(format), format);
    // Signed is the default, though unsigned is listed first.
    Select(m_dataType, DataFormatSigned);
}

void CStatusNodeDlg::OnDataTypeChanged() {
    if (m_dataType->currentData().toInt() == DataFormatFloat)
        Select(m_width, 32);
}

void CStatusNodeDlg::OnWidthChanged() {
    if (m_dataType->currentData().toInt() == DataFormatFloat)
        Select(m_dataType, DataFormatSigned);
}

void CStatusNodeDlg::OnOK() {
    // With no selection currentData is invalid and toInt gives 0.
    Width = m_width->currentData().toInt();
    DataType = m_dataType->currentData().toInt();
    AddrType = m_type->currentData().value<const CAddrType*>();
    // The start is parsed in the type's own number system; the count is always decimal.
    StartAddress = AddrType ? Crt32::StrToL(m_start->text(), AddrType->MasterNumSys) : 0;
    Count = Crt32::StrToL(m_count->text(), 10);
    Prefix = AddrType ? AddrType->Prefix : QString();
    m_template.Dialog().accept();
}
