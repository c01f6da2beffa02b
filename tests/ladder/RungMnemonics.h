#pragma once
#include <QString>

// The element names of the rung text form used by the ladder tests: "LD" is node type 1, "OUT" 3, "MOV" 201,
// "-" the empty wire, and "#<id>" any node type.
namespace RungMnemonics {
// -1 for a name that is not an element.
int TypeOf(const QString& name);
QString NameOf(int nodeTypeId);
} // namespace RungMnemonics
