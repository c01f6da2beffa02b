/*
 * Wraps a dialog loaded from the resource library's template and finds its controls by object
 * name. DoModal first fills the area combo and the number from Address, then runs the dialog. OK
 * checks the number against the chosen area's master range and writes back the normalised address.
 * Without the dialog, the combo or the edit, DoModal returns -1 and shows nothing.
 */
#include "project/CAddrDlg.h"

#include "platform/Crt32.h"
#include "platform/PromptPort.h"
#include "platform/ResourceLibrary.h"
#include "project/AddrTypeCombo.h"
#include "project/CAddrTypeTable.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QComboBox>
#include <QDialog>
#include <QGuiApplication>
#include <QLineEdit>

CAddrDlg::CAddrDlg(ResourceLibrary& resources, const CAddrTypeTable& addrTypes, QWidget* parent)
    : m_resources(resources), m_addrTypes(addrTypes) {
    QWidget* widget = resources.LoadDialog(kTemplateId, parent);
    // A widget that is not a QDialog is deleted here, so m_dialog stays null and DoModal refuses
    // to run.
    m_dialog.reset(qobject_cast<QDialog*>(widget));
    if (!m_dialog) {
        delete widget;
        return;
    }
    m_type = m_dialog->findChild<QComboBox*>(QStringLiteral("c1054"));
    m_number = m_dialog->findChild<QLineEdit*>(QStringLiteral("c1268"));
    m_upDown = m_dialog->findChild<QAbstractSlider*>(QStringLiteral("c1269"));
    // The up-down control is optional, so it is wired only when both it and the edit exist.
    if (m_upDown && m_number) {
        // The up-down control writes its value into its buddy edit.
        QObject::connect(m_upDown, &QAbstractSlider::valueChanged, m_number,
                         [this](int value) { m_number->setText(QString::number(value)); });
    }
    if (auto* ok = m_dialog->findChild<QAbstractButton*>(QStringLiteral("c1")))
        QObject::connect(ok, &QAbstractButton::clicked, m_dialog.get(), [this] { OnOK(); });
    if (auto* cancel = m_dialog->findChild<QAbstractButton*>(QStringLiteral("c2")))
        QObject::connect(cancel, &QAbstractButton::clicked, m_dialog.get(), &QDialog::reject);
}

CAddrDlg::~CAddrDlg() = default;

int CAddrDlg::DoModal() {
    // The combo and the edit are required; the up-down control may be absent.
    if (!m_dialog || !m_type || !m_number)
        return -1;
    OnInitDialog();
    return PromptPort::RunModal(*m_dialog);
}

void CAddrDlg::OnInitDialog() {
    // FindAddrType normalises its argument in place, so it works on a copy and Address changes
    // only on OK.
    QString address = Address;
    const CAddrType* type = m_addrTypes.FindAddrType(address);
    m_type->clear();
    FillAddrTypeCombo(*m_type, m_addrTypes);
    // A recognised address fixes its area, so only the number may change. An unrecognised one
    // unlocks the combo and clears the number.
    m_type->setEnabled(type == nullptr);
    if (!type) {
        m_number->clear();
        return;
    }
    m_type->setCurrentIndex(m_type->findData(QVariant::fromValue(type)));
    if (m_upDown) {
        // Blocking signals keeps setValue from rewriting the edit. The range is set first so the
        // value is not clamped to the old range.
        const QSignalBlocker quiet(m_upDown);
        m_upDown->setRange(type->MasterMinValue, type->MasterMaxValue);
        m_upDown->setValue(type->ParseAddrNumber(address));
    }
    m_number->setText(QString::number(type->ParseAddrNumber(address)));
}

void CAddrDlg::OnOK() {
    // With no area selected, OK accepts the dialog and leaves Address unchanged.
    if (const CAddrType* type = m_type->currentData().value<const CAddrType*>()) {
        const int32_t number = Crt32::StrToL(m_number->text());
        // The number is read with no check for trailing text, so "12x" reads as 12. For example,
        // with a range of 0–7999, "8000" shows the message and keeps the dialog open.
        if (number < type->MasterMinValue || number > type->MasterMaxValue) {
            MessageBoxRequest request;
            request.text = m_resources.LoadString(kOutOfRangeTextId);
            request.caption = QGuiApplication::applicationDisplayName();
            request.parent = m_dialog.get();
            PromptPort::MessageBox(request);
            return;
        }
        Address = type->FormatAddress(number);
    }
    m_dialog->accept();
}
