/*
 * Runs the editing dialog for one user instruction. The constructor registers the template's
 * custom widget classes, loads the controls, fills them in OnInitDialog, and only then connects
 * the signals. OK first checks the entries and prepares the password lock. Only when both succeed
 * does it overwrite the instruction's comment, mode, parameters and name, then give a new
 * instruction a function name or register an edited one's types again, and apply the lock. The
 * instruction and the project extension are held by reference and change in place.
 */
#include "codegen/ui/CUserInstDlg.h"

#include "codegen/CodeProjectExtension.h"
#include "codegen/UserInstNameCheck.h"
#include "codegen/ui/CParaGridCtrl.h"
#include "platform/widgets/CTipEdit.h"
#include "platform/PromptPort.h"
#include "platform/widgets/ResourceLibrary.h"
#include "project/base/GuidString.h"
#include "project/base/InstName.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>

namespace {

constexpr int kNameEdit = 1249;
constexpr int kCommentEdit = 1250;
constexpr int kCountCombo = 1054;
constexpr int kModeCombo = 1055;
constexpr int kGrid = 1048;
constexpr int kProtectCheck = 1057;
constexpr int kPasswordEdit = 1292;
constexpr int kConfirmationEdit = 1293;
constexpr int kMaxPasswordLength = 16;

constexpr int kContinuous = 442;
constexpr int kPulse = 443;
constexpr int kNameTip = 134;
constexpr int kEmptyPassword = 564;
constexpr int kPasswordsDiffer = 565;

// The template's custom controls, made by the loader.
ResourceLibrary& WithCustomControls(ResourceLibrary& resources) {
    // Runs inside the template's initializer, before any control is made, so the name edit and the
    // parameter grid can be built as these classes.
    resources.RegisterWidgetClass(QStringLiteral("CTipEdit"), [](QWidget* parent) { return new CTipEdit(parent); });
    resources.RegisterWidgetClass(QStringLiteral("CParaGridCtrl"),
                                  [](QWidget* parent) { return new CParaGridCtrl(parent); });
    return resources;
}

} // namespace

CUserInstDlg::CUserInstDlg(ResourceLibrary& resources, CUserInst& inst, CodeProjectExtension& code, QWidget* parent)
    : m_template(WithCustomControls(resources), kTemplateId, parent), m_inst(inst), m_code(code),
      m_isNew(inst.GetName().isEmpty()), m_name(m_template.Control<QLineEdit>(kNameEdit)),
      m_comment(m_template.Control<QLineEdit>(kCommentEdit)), m_count(m_template.Control<QComboBox>(kCountCombo)),
      m_mode(m_template.Control<QComboBox>(kModeCombo)), m_grid(m_template.Control<CParaGridCtrl>(kGrid)),
      m_protect(m_template.Control<QCheckBox>(kProtectCheck)), m_password(m_template.Control<QLineEdit>(kPasswordEdit)),
      m_confirmation(m_template.Control<QLineEdit>(kConfirmationEdit)) {
    // Runs before the connects below. Otherwise setting the count combo to the stored count would
    // also make default rows through SetParaCount, on top of the rows built from the stored
    // parameters.
    OnInitDialog();
    QDialog& dialog = m_template.Dialog();
    QObject::connect(m_count, &QComboBox::currentIndexChanged, &dialog,
                     [this](int count) { OnSelChangeParaCount(count); });
    QObject::connect(m_protect, &QCheckBox::toggled, &dialog, [this](bool on) { OnEnablePassword(on); });
    QObject::connect(m_template.Control<QPushButton>(IDOK), &QPushButton::clicked, &dialog, [this] { OnOK(); });
    QObject::connect(m_template.Control<QPushButton>(IDCANCEL), &QPushButton::clicked, &dialog, &QDialog::reject);
}

void CUserInstDlg::OnInitDialog() {
    m_grid->SetUpColumns();
    // Items run from 0 to kMaxParams, so an item's index equals its count; OnSelChangeParaCount
    // relies on this, and 3 stored parameters select item 3.
    for (int count = 0; count <= CUserInst::kMaxParams; ++count)
        m_count->addItem(QString::number(count));
    m_count->setCurrentIndex(0);
    m_mode->addItem(PromptPort::LoadString(kContinuous));
    m_mode->addItem(PromptPort::LoadString(kPulse));
    m_mode->setCurrentIndex(0);
    for (QLineEdit* edit : {m_password, m_confirmation})
        edit->setMaxLength(kMaxPasswordLength);
    bool protectedNow = false;
    if (!m_isNew) {
        m_name->setText(m_inst.GetName());
        m_comment->setText(m_inst.GetComment());
        m_mode->setCurrentIndex(m_inst.IsPulse() ? 1 : 0);
        m_count->setCurrentIndex(int(m_inst.GetParams().GetCount()));
        int row = 0;
        for (const CUserInstPara* para : m_inst.GetParams()) {
            m_grid->CreateParaRow(row);
            m_grid->ShowPara(row++, *para);
        }
        // An existing instruction keeps its name: the field is read-only, and CheckEntries checks
        // only that the name is valid.
        m_name->setReadOnly(true);
        if (m_inst.IsProtected()) {
            m_password->setText(m_inst.GetPassword());
            m_confirmation->setText(m_inst.GetPassword());
            protectedNow = true;
        }
    }
    m_protect->setChecked(protectedNow);
    // Called directly because the toggled signal fires only on a change and is not yet connected
    // here.
    OnEnablePassword(protectedNow);
    // The name edit gets its tip only when the loader made it a CTipEdit.
    if (auto* tipEdit = dynamic_cast<CTipEdit*>(m_name))
        tipEdit->SetTipText(PromptPort::LoadString(kNameTip));
}

void CUserInstDlg::OnSelChangeParaCount(int count) {
    m_grid->SetParaCount(count);
}

void CUserInstDlg::OnEnablePassword(bool enabled) {
    m_password->setEnabled(enabled);
    m_confirmation->setEnabled(enabled);
}

void CUserInstDlg::OnOK() {
    const QString name = m_name->text();
    if (!CheckEntries(name))
        return;
    // Prepared after the checks but before any change, so a lock that cannot be made leaves the
    // instruction untouched and the dialog open.
    const std::optional<PasswordLockChange> lock =
        PasswordLockChange::Prepare(m_protect->isChecked(), m_password->text(), m_makeVerifier);
    if (!lock)
        return;
    m_inst.SetComment(m_comment->text());
    m_inst.SetPulse(m_mode->currentIndex() != 0);
    // The parameter list is rebuilt from the grid rows in row order, each entry a new object from
    // ParaOfRow.
    m_inst.GetParams().RemoveAll();
    for (int row = 0; row < m_grid->rowCount(); ++row)
        m_inst.GetParams().AddTail(m_grid->ParaOfRow(row));
    m_inst.SetName(name);
    // A new instruction gets a function name made of a fixed prefix and a GUID string. An edited
    // one unregisters its types from the project's tables and then registers them again, now with
    // the settings written above.
    if (m_isNew) {
        m_inst.SetFunctionName(QStringLiteral("USER_FUN_") + MakeGuidString());
    } else {
        m_inst.UnregisterTypes(m_code.GetTypeTables());
        m_inst.RegisterTypes(m_code.GetTypeTables());
    }
    lock->ApplyTo(m_inst);
    m_template.Dialog().accept();
}

bool CUserInstDlg::CheckEntries(const QString& name) {
    // 0 means no refusal. Each later check runs only while the value is still 0, so the message
    // shown is the first check that failed.
    int refusal = 0;
    // Clashes with other user instructions or with the model's catalogs are checked only for a new
    // instruction.
    if (!IsValidInstName(name))
        refusal = UserInstNameCheck::kInvalidName;
    else if (m_isNew && m_code.GetUserCode().UserInsts().FindByName(name))
        refusal = UserInstNameCheck::kSameAsUserInst;
    else if (m_isNew)
        refusal = UserInstNameCheck::ModelRefusal(name, m_code.GetTypeTables().Catalogs());
    // Password checks run only while protection is checked. For example, password "ab" with
    // confirmation "abc" is refused with kPasswordsDiffer.
    if (refusal == 0 && m_protect->isChecked()) {
        if (m_password->text().isEmpty())
            refusal = kEmptyPassword;
        else if (m_confirmation->text() != m_password->text())
            refusal = kPasswordsDiffer;
    }
    if (refusal == 0)
        return true;
    // Every refusal, the password ones included, is turned into text by RefusalText together with
    // the name.
    PromptPort::MessageBox(UserInstNameCheck::RefusalText(refusal, name));
    return false;
}
