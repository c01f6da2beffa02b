/*
 * Edits one program unit's kind, address label, alias, interrupt period and password. OnInitDialog
 * loads the controls from the unit before the handlers are connected. The type list depends on the
 * unit's kind, and the address list is refilled for each type. For interrupts, each address item
 * carries its index into the interrupt type table, which SelectedIntType reads back. OK builds the
 * label and passes CheckEntries, then prepares the password lock. Only then does it change the
 * unit.
 */
#include "ladder/dialogs/CLogicProgDlg.h"

#include "ladder/CLogicProg.h"
#include "platform/PromptPort.h"
#include "project/CIntProgType.h"
#include "project/NameCapture.h"
#include "project/OperandRebinding.h"
#include "project/ProjectAccess.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <algorithm>
#include <optional>

namespace {

constexpr int kAliasEdit = 1045;
constexpr int kTypeCombo = 1047;
constexpr int kAddressCombo = 1054;
constexpr int kPeriodCombo = 1055;
constexpr int kPeriodLabel = 1245;
constexpr int kProtectCheck = 1057;
constexpr int kPasswordEdit = 1292;
constexpr int kConfirmationEdit = 1293;

constexpr int kMaxPasswordLength = 16;
// Periods run 1..100 ms; each item's data is the number of milliseconds, so findData matches the
// unit's stored int data.
constexpr int kLongestPeriod = 100;
constexpr int kAddressListWidth = 200;
// Subroutine labels run P0 to P127.
constexpr int kSubroutineLabels = 128;

constexpr int kEmptyAlias = 561;
constexpr int kSameAddress = 562;
constexpr int kSameName = 563;
constexpr int kEmptyPassword = 564;
constexpr int kPasswordsDiffer = 565;
constexpr int kMainProgramName = 566;
constexpr int kSubroutineName = 567;
constexpr int kInterruptProgramName = 568;

const QString kMainLabel = QStringLiteral("MAIN");

// The entry whose text before ":" is the label exactly, or -1: a prefix match would take "I16:..." for "I1".
int FindLabelEntry(const QComboBox& addresses, const QString& label) {
    for (int i = 0; i < addresses.count(); ++i) {
        if (addresses.itemText(i).section(QLatin1Char(':'), 0, 0) == label)
            return i;
    }
    return -1;
}

} // namespace

CLogicProgDlg::CLogicProgDlg(ResourceLibrary& resources, CLogicProg& unit, const CObjectList<CLogicProg>& units,
                             const CIntProgTypeTable& intTypes, QWidget* parent, PasswordVerifier::Maker makeVerifier)
    : m_template(resources, kTemplateId, parent), m_unit(unit), m_units(units), m_intTypes(intTypes),
      m_makeVerifier(makeVerifier), m_type(m_template.Control<QComboBox>(kTypeCombo)),
      m_alias(m_template.Control<QLineEdit>(kAliasEdit)), m_address(m_template.Control<QComboBox>(kAddressCombo)),
      m_period(m_template.Control<QComboBox>(kPeriodCombo)), m_periodLabel(m_template.Control<QLabel>(kPeriodLabel)),
      m_protect(m_template.Control<QCheckBox>(kProtectCheck)), m_password(m_template.Control<QLineEdit>(kPasswordEdit)),
      m_confirmation(m_template.Control<QLineEdit>(kConfirmationEdit)) {
    OnInitDialog();
    QDialog& dialog = m_template.Dialog();
    QObject::connect(m_type, &QComboBox::activated, &dialog, [this] { OnSelChangeType(); });
    QObject::connect(m_address, &QComboBox::activated, &dialog, [this] { OnSelChangeAddress(); });
    QObject::connect(m_protect, &QCheckBox::toggled, &dialog, [this](bool on) { OnEnablePassword(on); });
    QObject::connect(m_template.Control<QPushButton>(IDOK), &QPushButton::clicked, &dialog, [this] { OnOK(); });
    QObject::connect(m_template.Control<QPushButton>(IDCANCEL), &QPushButton::clicked, &dialog, &QDialog::reject);
}

void CLogicProgDlg::OnInitDialog() {
    for (int period = 1; period <= kLongestPeriod; ++period)
        m_period->addItem(QStringLiteral("%1ms").arg(period), period);
    // No period is selected until a timed interrupt type picks one.
    m_period->setCurrentIndex(-1);
    ShowPeriod(false);
    // Widens the drop-down list for the longer "Addr:Name" interrupt entries.
    m_address->view()->setMinimumWidth(kAddressListWidth);
    // Both password edits are masked: the stored password is put into them.
    for (QLineEdit* edit : {m_password, m_confirmation}) {
        edit->setMaxLength(kMaxPasswordLength);
        edit->setEchoMode(QLineEdit::Password);
    }
    const bool protectedNow = m_unit.IsProtected();
    if (protectedNow) {
        m_password->setText(m_unit.GetPassword());
        m_confirmation->setText(m_unit.GetPassword());
    }
    m_protect->setChecked(protectedNow);
    // The toggled signal is connected only after OnInitDialog, so the edits' enabled state is set
    // here directly.
    OnEnablePassword(protectedNow);

    const int type = m_unit.GetType();
    // A main program can only stay main. The other kinds choose between subroutine and interrupt,
    // so neither can become main here.
    if (type == CLogicProg::MainProgram) {
        m_type->addItem(PromptPort::LoadString(kMainProgramName), int(CLogicProg::MainProgram));
    } else {
        m_type->addItem(PromptPort::LoadString(kSubroutineName), int(CLogicProg::Subroutine));
        m_type->addItem(PromptPort::LoadString(kInterruptProgramName), int(CLogicProg::InterruptProgram));
    }
    // In the two-item list, index 1 is the interrupt; a main program or subroutine sits at 0.
    m_type->setCurrentIndex(type == CLogicProg::InterruptProgram ? 1 : 0);
    FillAddressList(type);
    m_alias->setText(m_unit.GetName());
    const QString label = m_unit.GetAddressLabel();
    if (type != CLogicProg::InterruptProgram) {
        // Main and subroutine labels match the item text exactly; a label missing from the list,
        // such as "P200", selects nothing (-1).
        m_address->setCurrentIndex(m_address->findText(label));
        return;
    }
    // A new interrupt (empty label) starts at the first type. A stored label that no entry matches
    // selects nothing, leaving no type, and the alias stays the unit's name.
    m_address->setCurrentIndex(label.isEmpty() ? 0 : FindLabelEntry(*m_address, label));
    const CIntProgType* intType = SelectedIntType();
    if (intType == nullptr)
        return;
    m_alias->setText(intType->Name);
    if (intType->Timing) {
        const int period = m_period->findData(m_unit.GetIntData());
        // When the stored period is not in the list, a new interrupt falls back to 1ms. An
        // existing one keeps no selection, which OnOK reads as keeping the stored period: a stored
        // 250 under label "I3" shows none.
        m_period->setCurrentIndex(period < 0 && label.isEmpty() ? 0 : period);
        ShowPeriod(true);
    }
}

void CLogicProgDlg::FillAddressList(int type) {
    // Clearing also drops the selection; each caller sets the index afterwards.
    m_address->clear();
    switch (type) {
    case CLogicProg::MainProgram:
        m_address->addItem(kMainLabel);
        break;
    case CLogicProg::Subroutine:
        for (int label = 0; label < kSubroutineLabels; ++label)
            m_address->addItem(QStringLiteral("P%1").arg(label));
        break;
    case CLogicProg::InterruptProgram:
        for (int i = 0; i < m_intTypes.GetCount(); ++i) {
            const CIntProgType* intType = m_intTypes.GetAt(i);
            // The item data is the table index, not the address.
            m_address->addItem(intType->Addr + QLatin1Char(':') + intType->Name, i);
        }
        break;
    }
}

void CLogicProgDlg::OnSelChangeType() {
    const int type = SelectedType();
    FillAddressList(type);
    m_address->setCurrentIndex(0);
    if (type == CLogicProg::InterruptProgram) {
        const CIntProgType* intType = SelectedIntType();
        if (intType)
            m_alias->setText(intType->Name);
        ShowPeriodFor(intType);
        return;
    }
    if (type == CLogicProg::Subroutine)
        m_alias->setText(PromptPort::LoadString(kSubroutineName));
    ShowPeriodFor(nullptr);
}

void CLogicProgDlg::OnSelChangeAddress() {
    // Only an interrupt address decides the alias and the period.
    if (SelectedType() != CLogicProg::InterruptProgram)
        return;
    const CIntProgType* intType = SelectedIntType();
    if (intType)
        m_alias->setText(intType->Name);
    ShowPeriodFor(intType);
}

void CLogicProgDlg::OnEnablePassword(bool enabled) {
    m_password->setEnabled(enabled);
    m_confirmation->setEnabled(enabled);
}

void CLogicProgDlg::OnOK() {
    const int type = SelectedType();
    const QString alias = m_alias->text();
    // The label depends on the type: "MAIN", the chosen "Pn" text, or the interrupt type's Addr
    // without its name. It stays empty when no interrupt type is selected.
    QString label;
    if (type == CLogicProg::MainProgram)
        label = kMainLabel;
    else if (type == CLogicProg::Subroutine)
        label = m_address->currentText();
    else if (const CIntProgType* intType = SelectedIntType())
        label = intType->Addr;
    if (const int refusal = CheckEntries(type, alias, label)) {
        PromptPort::MessageBox(refusal);
        return;
    }
    const std::optional<PasswordLockChange> lock =
        PasswordLockChange::Prepare(m_protect->isChecked(), m_password->text(), m_makeVerifier);
    // No prepared lock ends OK with nothing changed and the dialog still open.
    if (!lock)
        return;
    // A stored period the list lacks stays when the user picks none.
    const bool keepsStoredPeriod = m_period->currentIndex() < 0 && type == CLogicProg::InterruptProgram &&
                                   m_unit.GetType() == CLogicProg::InterruptProgram &&
                                   label == m_unit.GetAddressLabel();
    // No selection means a period of 0.
    const qint32 period = m_period->currentIndex() < 0 ? 0 : m_period->currentData().toInt();
    OperandRebinding::Follow(GetProjectManager(), [&] {
        m_unit.SetType(type);
        m_unit.SetName(alias);
        m_unit.SetAddressLabel(label);
    });
    // The password lock is applied after the type, name and label change.
    lock->ApplyTo(m_unit);
    if (!keepsStoredPeriod)
        m_unit.SetIntData(period);
    m_template.Dialog().accept();
}

int CLogicProgDlg::CheckEntries(int type, const QString& alias, const QString& label) const {
    if (alias.isEmpty())
        return kEmptyAlias;
    for (const CLogicProg* other : m_units) {
        // The edited unit itself is skipped, so saving it unchanged does not clash with itself.
        if (other == &m_unit)
            continue;
        // For each other unit the label is compared before the name, so a unit sharing both
        // reports the address.
        if (other->GetAddressLabel() == label)
            return kSameAddress;
        if (other->GetName() == alias)
            return kSameName;
    }
    // A new or renamed subroutine is checked against the names it could capture; a project
    // subroutine keeping its own name skips this.
    if (type == CLogicProg::Subroutine && !KeepsSubroutineName(alias)) {
        if (const int refusal = NameCapture::AliasRefusal(CurrentOperandContext(), alias, &m_unit))
            return refusal;
    }
    // Only a subroutine already in the project is checked for moving from its stored label to the
    // new one.
    if (type == CLogicProg::Subroutine && IsSubroutineOfProject()) {
        if (const int refusal = NameCapture::RelabelRefusal(CurrentOperandContext(), m_unit.GetAddressLabel(), label))
            return refusal;
    }
    // The password fields are checked only while protection is on.
    if (m_protect->isChecked()) {
        if (m_password->text().isEmpty())
            return kEmptyPassword;
        if (m_confirmation->text() != m_password->text())
            return kPasswordsDiffer;
    }
    return 0;
}

bool CLogicProgDlg::KeepsSubroutineName(const QString& alias) const {
    return IsSubroutineOfProject() && m_unit.GetName() == alias;
}

bool CLogicProgDlg::IsSubroutineOfProject() const {
    // The unit counts as part of the project only when the unit list holds this very object; a
    // unit not yet added does not.
    return m_unit.GetType() == CLogicProg::Subroutine &&
           std::find(m_units.begin(), m_units.end(), &m_unit) != m_units.end();
}

int CLogicProgDlg::SelectedType() const {
    // No selection counts as a main program.
    return m_type->currentIndex() < 0 ? int(CLogicProg::MainProgram) : m_type->currentData().toInt();
}

const CIntProgType* CLogicProgDlg::SelectedIntType() const {
    if (SelectedType() != CLogicProg::InterruptProgram || m_address->currentIndex() < 0)
        return nullptr;
    const int index = m_address->currentData().toInt();
    // Out-of-range item data gives no type instead of a bad table access.
    return index >= 0 && index < m_intTypes.GetCount() ? m_intTypes.GetAt(index) : nullptr;
}

void CLogicProgDlg::ShowPeriodFor(const CIntProgType* intType) {
    const bool timed = intType && intType->Timing;
    // A timed type selects index 0 (1ms); otherwise the selection is cleared to -1.
    m_period->setCurrentIndex(timed ? 0 : -1);
    ShowPeriod(timed);
}

void CLogicProgDlg::ShowPeriod(bool shown) {
    m_period->setVisible(shown);
    m_periodLabel->setVisible(shown);
}
