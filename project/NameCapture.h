#pragma once
#include "project/OperandContext.h"

#include <QString>

// The names a symbol or a subroutine may not take because operand texts would then name something other than
// before: a text names a symbol's address, else a symbol's name, else a subroutine's label or name (see
// BindOperandText), so a new name must not be one that names something already, nor one that something else
// would take from it.
namespace NameCapture {

inline constexpr int kSymbolNamesSubroutine = 990;
inline constexpr int kSymbolNamesSystemSymbol = 991;
inline constexpr int kAliasNamesSymbol = 992;
inline constexpr int kAliasIsOperand = 993;
inline constexpr int kAliasIsUnitLabel = 994;
inline constexpr int kAliasHoldsColon = 995;
inline constexpr int kLabelNamedBySymbol = 996;

// Whether `symbol` is the name or label of a subroutine.
bool NamesSubroutine(const OperandContext& context, const QString& symbol);
// Whether `symbol` is the name of a system table's row.
bool NamesSystemSymbol(const OperandContext& context, const QString& symbol);
// The refusal (a string id) of `symbol` as the new name of a row of a user table: the name or label of a
// subroutine, or the name of a system table's row; 0 when none.
int SymbolRefusal(const OperandContext& context, const QString& symbol);
// The refusal of `alias` as the new name of a subroutine, the unit of `unit` (ProgramUnitDirectory::Unit::key, or
// null for a unit not yet in the project): a ":" (a call showing it would read as an address), a symbol's name,
// another unit's label, or an address or constant; 0 when none.
int AliasRefusal(const OperandContext& context, const QString& alias, const void* unit);
// The refusal of a subroutine's move from label `from` to label `to` while a symbol names either label: the
// symbol would name another pointer than the calls it showed on; 0 when none.
int RelabelRefusal(const OperandContext& context, const QString& from, const QString& to);

} // namespace NameCapture
