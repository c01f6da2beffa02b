/*
 * Appends the address types below ID 20 to the combo without clearing it, storing each record
 * pointer as item data.
 */
#include "project/dialogs/AddrTypeCombo.h"

#include "project/CAddrTypeTable.h"

#include <QComboBox>

void FillAddrTypeCombo(QComboBox& combo, const CAddrTypeTable& table) {
    for (const CAddrType* type : table.Records()) {
        if (type->ID < 20)
            combo.addItem(type->Name, QVariant::fromValue(type));
    }
    combo.setCurrentIndex(0);
}
