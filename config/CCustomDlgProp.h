#pragma once
#include "platform/widgets/CBCGPProp.h"

class CAddrTypeTable;
class ResourceLibrary;

// A property row whose value is an address that the user changes only through the address dialog, opened by
// the row's button or by a double click. After a double click the row reports itself changed, even when the
// dialog was cancelled.
class CCustomDlgProp : public CBCGPProp {
public:
    CCustomDlgProp(const QString& name, const QString& value, const QString& description, uint32_t data,
                   ResourceLibrary& resources, const CAddrTypeTable& addrTypes);

    bool HasButton() const override { return true; }
    void OnClickButton() override;
    bool OnDblClick() override;

private:
    void RunAddressDialog();

    ResourceLibrary& m_resources;
    const CAddrTypeTable& m_addrTypes;
};
