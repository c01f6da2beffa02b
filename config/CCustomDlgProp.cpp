/*
 * Opens the address dialog from a property row: the dialog gets the row's current value and the
 * owner list's window as parent, and the row takes the dialog's address only when it closes with
 * OK.
 */
#include "config/CCustomDlgProp.h"

#include "platform/widgets/CBCGPPropList.h"
#include "platform/PromptResponder.h"
#include "project/dialogs/CAddrDlg.h"

CCustomDlgProp::CCustomDlgProp(const QString& name, const QString& value, const QString& description, uint32_t data,
                               ResourceLibrary& resources, const CAddrTypeTable& addrTypes)
    : CBCGPProp(name, value, description, data), m_resources(resources), m_addrTypes(addrTypes) {
    // Typing is turned off so the dialog is the only way to change the value.
    AllowEdit(false);
}

void CCustomDlgProp::RunAddressDialog() {
    CBCGPPropList* list = GetOwnerList();
    CAddrDlg dialog(m_resources, m_addrTypes, list ? list->window() : nullptr);
    dialog.Address = GetValue();
    if (dialog.DoModal() == IDOK)
        SetValue(dialog.Address);
}

void CCustomDlgProp::OnClickButton() {
    RunAddressDialog();
}

bool CCustomDlgProp::OnDblClick() {
    RunAddressDialog();
    if (CBCGPPropList* list = GetOwnerList())
        list->OnPropertyChanged(this);
    return true;
}
