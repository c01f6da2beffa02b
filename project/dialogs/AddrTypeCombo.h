#pragma once

class CAddrTypeTable;
class QComboBox;

// Fills an address-type picker with the user-visible device areas (ID below 20) in table order, each with
// its name as text and its CAddrType as item data, and selects the first.
void FillAddrTypeCombo(QComboBox& combo, const CAddrTypeTable& table);
