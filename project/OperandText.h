#pragma once
#include "project/OperandContext.h"

#include <QString>

// What the user typed as an operand (address, symbol, or address ":" symbol) as an address and its symbol.
// The part after ":" only tells that the text was typed in the both-form; it is never looked up. `addr` and
// `symbol` come in empty; `symbol` stays so when nothing names the address. Always true.
bool ResolveOperandText(const OperandContext& context, const QString& text, QString& addr, QString& symbol);

// The display form of an address in the context's display mode; an address without a symbol is shown alone.
// With an unknown mode `display` is left as it was. Always true.
bool FormatOperandDisplay(const OperandContext& context, QString& display, const QString& addr, const QString& symbol);

// The same on the installed project document.
bool ResolveOperandText(const QString& text, QString& addr, QString& symbol);
bool FormatOperandDisplay(QString& display, const QString& addr, const QString& symbol);
