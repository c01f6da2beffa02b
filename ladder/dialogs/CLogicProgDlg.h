#pragma once
#include "platform/ObjectList.h"
#include "platform/widgets/TemplateDialog.h"
#include "project/base/PasswordVerifier.h"

#include <QString>

class CIntProgType;
class CIntProgTypeTable;
class CLogicProg;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class ResourceLibrary;

// Edits the properties of one program unit (template 163): its kind, address, alias, the period of a timed
// interrupt and its password. Every check comes before the unit changes; a refusal keeps the dialog open.
class CLogicProgDlg {
public:
    static constexpr int kTemplateId = 163;

    // `units` are the project's units (the edited one among them or not yet); `intTypes` the model's interrupt
    // program types.
    CLogicProgDlg(ResourceLibrary& resources, CLogicProg& unit, const CObjectList<CLogicProg>& units,
                  const CIntProgTypeTable& intTypes, QWidget* parent = nullptr,
                  PasswordVerifier::Maker makeVerifier = &PasswordVerifier::Make);

    // IDOK when the unit took the entries, else IDCANCEL.
    int DoModal() { return m_template.DoModal(); }

private:
    void OnInitDialog();
    void FillAddressList(int type);
    void OnSelChangeType();
    void OnSelChangeAddress();
    void OnEnablePassword(bool enabled);
    void OnOK();
    // The refusal of the entries (a string id), or 0.
    int CheckEntries(int type, const QString& alias, const QString& label) const;
    // Whether the unit is a subroutine of the project already, named `alias`: that takes no name from anything.
    bool KeepsSubroutineName(const QString& alias) const;
    // Whether the unit is a subroutine of the project already: its calls follow it to another label.
    bool IsSubroutineOfProject() const;

    int SelectedType() const;
    const CIntProgType* SelectedIntType() const;
    // Shows the period for a timed interrupt type (first period selected), hides and clears it otherwise.
    void ShowPeriodFor(const CIntProgType* intType);
    void ShowPeriod(bool shown);

    TemplateDialog m_template;
    CLogicProg& m_unit;
    const CObjectList<CLogicProg>& m_units;
    const CIntProgTypeTable& m_intTypes;
    PasswordVerifier::Maker m_makeVerifier;
    QComboBox* m_type;
    QLineEdit* m_alias;
    QComboBox* m_address;
    QComboBox* m_period;
    QLabel* m_periodLabel;
    QCheckBox* m_protect;
    QLineEdit* m_password;
    QLineEdit* m_confirmation;
};
