#pragma once
#include "project/OperandContext.h"

#include <QString>

// What an operand text names, by the first rule that matches its part before ":": a symbol's address, a symbol's
// name (only when nothing follows the ":"), a subroutine's label or name, else the text itself is the address.
struct OperandBinding {
    enum class Source { Text, SymbolAddress, SymbolName, UnitLabel, UnitName };

    Source source = Source::Text;
    QString addr;
    // The symbol's or the subroutine's name; empty for Source::Text.
    QString symbol;
    // The subroutine's key (ProgramUnitDirectory::Unit::key) for UnitLabel and UnitName, else null.
    const void* unit = nullptr;

    // Whether the text named the thing by its name rather than by its address or label.
    bool ByName() const { return source == Source::SymbolName || source == Source::UnitName; }
};

// The binding of the text (see OperandBinding).
OperandBinding BindOperandText(const OperandContext& context, const QString& text);
// Whether the text is in the both-form: address, ":" and a symbol.
bool IsBothFormText(const QString& text);

// What the user typed as an operand (address, symbol, or address ":" symbol) as an address and its symbol.
// The part after ":" only tells that the text was typed in the both-form; it is never looked up. `addr` and
// `symbol` come in empty; `symbol` stays so when nothing names the address. Always true.
bool ResolveOperandText(const OperandContext& context, const QString& text, QString& addr, QString& symbol);

// The symbol an address is shown with: the first symbol's name at the address, else the name of the subroutine
// it labels, else `symbol`.
QString SymbolShownFor(const OperandContext& context, const QString& addr, const QString& symbol);

// The display form of an address in the context's display mode; an address without a symbol is shown alone.
// With an unknown mode `display` is left as it was. Always true.
bool FormatOperandDisplay(const OperandContext& context, QString& display, const QString& addr, const QString& symbol);

// The same on the installed project document.
bool ResolveOperandText(const QString& text, QString& addr, QString& symbol);
bool FormatOperandDisplay(QString& display, const QString& addr, const QString& symbol);
