#pragma once
#include <QString>

class CAddrTypeTable;
class CTextBox;

// The tip of an operand editor: one line per address range and bit group the operand accepts, in the order of
// the address-type table, then the range of its constants. Empty for a box that is no operand of a node.
QString BuildRangeHint(const CTextBox& box, const CAddrTypeTable& addrTypes);
