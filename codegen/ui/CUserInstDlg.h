#pragma once
#include "platform/widgets/TemplateDialog.h"
#include "project/base/PasswordVerifier.h"

class CParaGridCtrl;
class CUserInst;
class CodeProjectExtension;
class QCheckBox;
class QComboBox;
class QLineEdit;
class ResourceLibrary;

// Creates or edits one user instruction (template 208): name, description, execution mode, parameters and
// password. Every check runs before the instruction changes; a refusal shows its message and the dialog stays
// open. An instruction with an empty name is a new one: OK gives it its function name; an edited one is
// registered again.
class CUserInstDlg {
public:
    static constexpr int kTemplateId = 208;

    CUserInstDlg(ResourceLibrary& resources, CUserInst& inst, CodeProjectExtension& code, QWidget* parent = nullptr);

    // IDOK or IDCANCEL.
    int DoModal() { return m_template.DoModal(); }
    // How the password's verifier is made; tests make it fail.
    void SetVerifierMaker(PasswordVerifier::Maker maker) { m_makeVerifier = maker; }

private:
    void OnInitDialog();
    void OnSelChangeParaCount(int count);
    void OnEnablePassword(bool enabled);
    void OnOK();
    // Shows the message of the first check the entries fail; true when all pass.
    bool CheckEntries(const QString& name);

    TemplateDialog m_template;
    CUserInst& m_inst;
    CodeProjectExtension& m_code;
    bool m_isNew;
    QLineEdit* m_name;
    QLineEdit* m_comment;
    QComboBox* m_count;
    QComboBox* m_mode;
    CParaGridCtrl* m_grid;
    QCheckBox* m_protect;
    QLineEdit* m_password;
    QLineEdit* m_confirmation;
    PasswordVerifier::Maker m_makeVerifier = &PasswordVerifier::Make;
};
