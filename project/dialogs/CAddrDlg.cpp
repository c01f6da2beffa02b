/*
 * Wraps a resource-template dialog that edits one address. The constructor finds the area combo,
 * number edit and optional up-down control by id and wires the buttons. DoModal fills the controls
 * from Address. OK checks the number against the chosen area's master range before writing Address
 * back.
 */
#include "project/dialogs/CAddrDlg.h"

#include "platform/Crt32.h"
#include "platform/PromptPort.h"
#include "project/CAddrTypeTable.h"
#include "project/dialogs/AddrTypeCombo.h"

#include <QAbstractSlider>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace {
constexpr int kTypeComboId = 1054;
constexpr int kNumberEditId = 1268;
constexpr int kUpDownId = 1269;
// A string resource id for the out-of-range message.
constexpr int kOutOfRangeText = 452;
} // namespace

CAddrDlg::CAddrDlg(ResourceLibrary& resources, const CAddrTypeTable& addrTypes, QWidget* parent)
    : m_addrTypes(addrTypes), m_template(resources, kTemplateId, parent),
      m_type(m_template.Control<QComboBox>(kTypeComboId)), m_number(m_template.Control<QLineEdit>(kNumberEditId)),
      m_upDown(m_template.Dialog().findChild<QAbstractSlider*>(QStringLiteral("c%1").arg(kUpDownId))) {
    QDialog& dialog = m_template.Dialog();
    if (m_upDown) {
        // The up-down control writes its value into its buddy edit.
        QObject::connect(m_upDown, &QAbstractSlider::valueChanged, m_number,
                         [this](int value) { m_number->setText(QString::number(value)); });
    }
    // OK goes through OnOK, which may refuse to close; Cancel rejects directly.
    QObject::connect(m_template.Control<QPushButton>(IDOK), &QPushButton::clicked, &dialog, [this] { OnOK(); });
    QObject::connect(m_template.Control<QPushButton>(IDCANCEL), &QPushButton::clicked, &dialog, &QDialog::reject);
}

int CAddrDlg::DoModal() {
    // The controls are filled on each call, so an Address set after construction is picked up.
    OnInitDialog();
    return m_template.DoModal();
}

void CAddrDlg::OnInitDialog() {
    QString address = Address;
    // An address that no table entry recognises leaves the area selectable and the number empty.
    const CAddrType* type = m_addrTypes.FindAddrType(address);
    m_type->clear();
    FillAddrTypeCombo(*m_type, m_addrTypes);
    // A recognised address fixes its area, so only the number can change.
    m_type->setEnabled(type == nullptr);
    if (!type) {
        m_number->clear();
        return;
    }
    const int32_t number = type->ParseAddrNumber(address);
    m_type->setCurrentIndex(m_type->findData(QVariant::fromValue(type)));
    if (m_upDown) {
        // Signals are blocked so that setting the range and value does not rewrite the edit; the
        // edit is set explicitly below.
        const QSignalBlocker quiet(m_upDown);
        m_upDown->setRange(type->MasterMinValue, type->MasterMaxValue);
        m_upDown->setValue(number);
    }
    m_number->setText(QString::number(number));
}

void CAddrDlg::OnOK() {
    // With no area selected, the dialog still accepts and Address stays as it was.
    if (const CAddrType* type = m_type->currentData().value<const CAddrType*>()) {
        const int32_t number = Crt32::StrToL(m_number->text());
        // With a range of 0 to 255, for example, "300" shows the message and keeps the dialog
        // open.
        if (number < type->MasterMinValue || number > type->MasterMaxValue) {
            PromptPort::MessageBox(kOutOfRangeText);
            return;
        }
        Address = type->FormatAddress(number);
    }
    m_template.Dialog().accept();
}
