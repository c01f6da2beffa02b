/*
 * Turns operand texts into addresses and addresses into display texts, both over an
 * OperandContext. BindOperandText looks only at the part before the first ":". It tries that part
 * as a symbol's address, then as a symbol's name (unless the text is both-form), then as a
 * subroutine's label or name, and otherwise keeps it as the address. ResolveOperandText builds on
 * binding, and FormatOperandDisplay builds on SymbolShownFor. The overloads without a context read
 * the installed document's context afresh on each call.
 */
#include "project/OperandText.h"

#include "config/model/CProgEditorOption.h"
#include "project/CSymbolTableCollection.h"
#include "project/ProgramUnitDirectory.h"

#include <algorithm>

namespace {

// The first subroutine unit for which `matches` holds.
bool FindSubroutine(const OperandContext& context,
                    const std::function<bool(const ProgramUnitDirectory::Unit&)>& matches,
                    ProgramUnitDirectory::Unit& found) {
    // Without units nothing matches and `found` is left untouched.
    if (!context.units)
        return false;
    // VisitUnits reports whether a visit stopped it, so the result says whether a match was found;
    // the first match in visit order wins.
    return context.units->VisitUnits([&](const ProgramUnitDirectory::Unit& unit) {
        if (unit.type != ProgramUnitDirectory::kSubroutineUnit || !matches(unit))
            return false;
        found = unit;
        return true;
    });
}

const CSymbolNode* FindByAddress(const OperandContext& context, const QString& addr) {
    return context.symbols ? context.symbols->FindSymbolByAddress(addr) : nullptr;
}

const CSymbolNode* FindByName(const OperandContext& context, const QString& symbol) {
    return context.symbols ? context.symbols->FindSymbolByName(symbol) : nullptr;
}

// Addresses are upper-cased as the C locale does it: ASCII letters only.
QString AsciiUpper(QString text) {
    const auto lower = [](QChar c) { return c >= u'a' && c <= u'z'; };
    // A text without lower-case letters is returned unchanged.
    if (std::none_of(text.cbegin(), text.cend(), lower))
        return text; // shared, not copied
    for (QChar& c : text) {
        if (lower(c))
            c = QChar(c.unicode() - (u'a' - u'A'));
    }
    return text;
}

} // namespace

OperandBinding BindOperandText(const OperandContext& context, const QString& text) {
    const qsizetype colon = text.indexOf(u':');
    // "D100:Speed" looks up "D100"; a text without a colon is looked up whole.
    const QString first = colon < 0 ? text : text.left(colon);
    using Source = OperandBinding::Source;

    const CSymbolNode* node = FindByAddress(context, first);
    Source source = Source::SymbolAddress;
    // A both-form text is bound by its address part only. "Speed:" is not both-form, because
    // nothing follows the colon, so "Speed" may still match a symbol's name.
    if (!node && !IsBothFormText(text)) {
        node = FindByName(context, first);
        source = Source::SymbolName;
    }
    if (node)
        return {source, node->Addr(), node->Symbol(), nullptr};
    ProgramUnitDirectory::Unit unit;
    if (FindSubroutine(
            context, [&first](const auto& u) { return u.label == first || u.name == first; }, unit))
        return {unit.label == first ? Source::UnitLabel : Source::UnitName, unit.label, unit.name, unit.key};
    // The address is the part as typed, not upper-cased.
    return {Source::Text, first, QString(), nullptr};
}

bool IsBothFormText(const QString& text) {
    const qsizetype colon = text.indexOf(u':');
    // The colon must have text after it: "D100:X" is both-form, while "D100:" and "D100" are not.
    return colon >= 0 && colon + 1 < text.size();
}

bool ResolveOperandText(const OperandContext& context, const QString& text, QString& addr, QString& symbol) {
    const OperandBinding binding = BindOperandText(context, text);
    addr = binding.addr;
    // For a plain text `symbol` keeps what the caller passed in.
    if (binding.source != OperandBinding::Source::Text)
        symbol = binding.symbol;
    return true;
}

QString SymbolShownFor(const OperandContext& context, const QString& addr, const QString& symbol) {
    ProgramUnitDirectory::Unit unit;
    // A symbol at the address wins over a subroutine labelled with it; `symbol` is only the last
    // fallback.
    if (const CSymbolNode* node = FindByAddress(context, addr))
        return node->Symbol();
    if (FindSubroutine(
            context, [&addr](const auto& u) { return u.label == addr; }, unit))
        return unit.name;
    return symbol;
}

bool FormatOperandDisplay(const OperandContext& context, QString& display, const QString& addr, const QString& symbol) {
    const QString shown = SymbolShownFor(context, addr, symbol);
    const QString upper = AsciiUpper(addr);
    // With no name to show, every mode shows the upper-cased address.
    if (shown.isEmpty()) {
        display = upper;
        return true;
    }
    switch (context.displayMode) {
    case CProgEditorOption::ShowSymbols:
        display = shown;
        break;
    case CProgEditorOption::ShowAddresses:
        display = upper;
        break;
    case CProgEditorOption::ShowSymbolsAndAddresses:
        display = upper + u':' + shown;
        break;
    default:
        break;
    }
    return true;
}

bool ResolveOperandText(const QString& text, QString& addr, QString& symbol) {
    // The context is taken from the document installed at the moment of the call.
    return ResolveOperandText(CurrentOperandContext(), text, addr, symbol);
}

bool FormatOperandDisplay(QString& display, const QString& addr, const QString& symbol) {
    return FormatOperandDisplay(CurrentOperandContext(), display, addr, symbol);
}
