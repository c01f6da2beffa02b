#pragma once
#include "comm/UserDataElement.h"

#include <QByteArray>
#include <QString>
#include <vector>

class CAddrTypeTable;

// The PLC data file: one line per element, its name, a comma and its value in decimal, CR LF, no header, 8-bit
// text in the OEM code page. The read tool writes it and the write-back reads it back, both through here.
namespace UserDataCsv {

// The element's line: bits as 0 or 1, 16-bit registers signed, 32-bit counters signed from the low word first.
QByteArray Line(const UserDataElement& element);

// Reads the file into `elements` (emptied first), row by row. An empty element or value cell skips its row; an
// element that is no letter followed by a number shows string 709 with the cell, a value that is no decimal
// number fitting the element (0 or 1 for bits) shows string 836 with the cell, and either skips the row;
// elements of other letters are skipped silently. An element the model does not allow shows its area's
// refusal (826 to 830) and ends the read with false, as does a file that cannot be read (without a message);
// the elements taken so far stay in the list.
bool Read(const QString& path, const CAddrTypeTable& types, std::vector<UserDataElement>& elements);

} // namespace UserDataCsv
