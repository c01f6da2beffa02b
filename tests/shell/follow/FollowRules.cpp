#include "tests/shell/follow/FollowRules.h"

#include "codegen/CodeProjectExtension.h"
#include "ladder/CLogicProg.h"
#include "project/CProjectManager.h"

#include <QRegularExpression>
#include <algorithm>

namespace FollowRules {

World World::Of(CProjectManager& document, CodeProjectExtension& code) {
    World world;
    for (const CSymbolTable* table : document.GetSymbolTables().GetTables())
        for (const CSymbolNode* node : table->GetNodes())
            world.rows.push_back({node, node->Addr(), node->Symbol()});
    for (const CLogicProg* unit : code.GetProgramUnits().GetUnits())
        world.units.push_back({unit, unit->GetType(), unit->GetAddressLabel(), unit->GetName()});
    return world;
}

const World::Row* World::RowOf(const CSymbolNode* node) const {
    for (const Row& row : rows)
        if (row.node == node)
            return &row;
    return nullptr;
}

const World::Unit* World::UnitOf(const CLogicProg* unit) const {
    for (const Unit& each : units)
        if (each.unit == unit)
            return &each;
    return nullptr;
}

const World::Row* World::RowAt(const QString& addr) const {
    for (const Row& row : rows)
        if (row.addr == addr)
            return &row;
    return nullptr;
}

const World::Unit* World::SubroutineAt(const QString& label) const {
    for (const Unit& unit : units)
        if (unit.type == CLogicProg::Subroutine && unit.label == label)
            return &unit;
    return nullptr;
}

Resolved Resolve(const World& world, const QString& text) {
    const qsizetype colon = text.indexOf(u':');
    const QString first = colon < 0 ? text : text.left(colon);
    const bool nameAllowed = colon < 0 || colon + 1 == text.size();
    if (const World::Row* row = world.RowAt(first))
        return {row->addr, nullptr};
    if (nameAllowed)
        for (const World::Row& row : world.rows)
            if (row.symbol == first)
                return {row.addr, row.node};
    for (const World::Unit& unit : world.units)
        if (unit.type == CLogicProg::Subroutine && (unit.label == first || unit.name == first))
            return {unit.label, nullptr, unit.label != first};
    return {first, nullptr};
}

bool Accepts(int nodeTypeId, int paramIndex, const QString& addr) {
    static const QRegularExpression bit(QStringLiteral("^([XY][0-7]+|M[0-9]+|SM[0-9]+)$"));
    static const QRegularExpression coil(QStringLiteral("^(Y[0-7]+|M[0-9]+)$"));
    static const QRegularExpression pointer(QStringLiteral("^P([0-9]|[1-9][0-9]|1[01][0-9]|12[0-7])$"));
    static const QRegularExpression source(QStringLiteral("^(D[0-9]+|SD[0-9]+|K[0-9]+)$"));
    static const QRegularExpression word(QStringLiteral("^D[0-9]+$"));
    switch (nodeTypeId) {
    case 1:
    case 2:
        return paramIndex == 0 && bit.match(addr).hasMatch();
    case 3:
        return paramIndex == 0 && coil.match(addr).hasMatch();
    case kCallNode:
        return paramIndex == 0 && pointer.match(addr).hasMatch();
    case 201:
        return (paramIndex == 0 ? source : word).match(addr).hasMatch();
    default:
        return false;
    }
}

Meaning MeaningOf(const World& world, int nodeTypeId, int paramIndex, const QString& text) {
    const Resolved resolved = Resolve(world, text);
    Meaning meaning;
    meaning.text = text;
    meaning.addr = resolved.addr;
    meaning.nodeTypeId = nodeTypeId;
    meaning.paramIndex = paramIndex;
    meaning.nameForm = !text.contains(u':') && (resolved.byName || resolved.byUnitName);
    if (!Accepts(nodeTypeId, paramIndex, resolved.addr)) {
        meaning.kind = Meaning::Kind::Keep;
    } else if (const World::Unit* callee = nodeTypeId == kCallNode ? world.SubroutineAt(resolved.addr) : nullptr) {
        meaning.kind = Meaning::Kind::Call;
        meaning.unit = callee->unit;
        meaning.byUnitName = resolved.byUnitName;
    } else if (resolved.byName && nodeTypeId != kCallNode) {
        meaning.kind = Meaning::Kind::Symbol;
        meaning.row = resolved.byName;
        meaning.name = text.section(u':', 0, 0);
    } else {
        meaning.kind = Meaning::Kind::Address;
    }
    return meaning;
}

namespace {

// The address a name-form operand names after the change: that of the row its name is on now (its own, moved, or
// another one an import's replacement gave it to), unless that row has no address; else, when its row was renamed,
// the row's address; else the address it named.
QString SymbolAddressNow(const Meaning& meaning, const World& now) {
    for (const World::Row& row : now.rows)
        if (row.symbol == meaning.name)
            return row.addr.isEmpty() ? meaning.addr : row.addr;
    const World::Row* row = now.RowOf(meaning.row);
    return row && !row->symbol.isEmpty() && !row->addr.isEmpty() ? row->addr : meaning.addr;
}

// Whether a name-form operand may name `resolved` after a run of changes, each of which it follows in turn: where
// its name or its row went, or the address it named (a step of the run took the name's address away). Once its row
// or its name went to an address its element refuses, later steps leave its text alone (a text its element refuses
// stays), so then anything goes.
bool MayNameAfterRun(const Meaning& meaning, const World& now, const QString& resolved) {
    const World::Row* row = now.RowOf(meaning.row);
    if (resolved == SymbolAddressNow(meaning, now) || resolved == meaning.addr || (row && resolved == row->addr))
        return true;
    const auto refused = [&](const World::Row* at) {
        return at && !Accepts(meaning.nodeTypeId, meaning.paramIndex, at->addr);
    };
    const auto named = std::find_if(now.rows.begin(), now.rows.end(),
                                    [&](const World::Row& each) { return each.symbol == meaning.name; });
    return refused(row) || (named != now.rows.end() && refused(&*named));
}

bool SubroutineStays(const Meaning& meaning, const World& now) {
    const World::Unit* unit = now.UnitOf(meaning.unit);
    return unit && unit->type == CLogicProg::Subroutine;
}

// The name a label is shown with: the first row's on it, else its subroutine's.
QString ShownAt(const World& world, const QString& label) {
    if (const World::Row* row = world.RowAt(label))
        return row->symbol;
    const World::Unit* unit = world.SubroutineAt(label);
    return unit ? unit->name : QString();
}

} // namespace

QString Check(const Meaning& meaning, const World& now, const QString& after, bool run) {
    using Kind = Meaning::Kind;
    const QString resolved = Resolve(now, after).addr;
    const auto names = [&](const QString& addr) {
        return resolved == addr ? QString() : QStringLiteral("names %1, not %2").arg(resolved, addr);
    };
    switch (meaning.kind) {
    case Kind::Keep:
        return after == meaning.text ? QString() : QStringLiteral("refused text changed");
    case Kind::Address:
        return names(meaning.addr);
    case Kind::Symbol:
        return run && MayNameAfterRun(meaning, now, resolved) ? QString() : names(SymbolAddressNow(meaning, now));
    case Kind::Call: {
        // The call of a subroutine that went keeps the name it was typed with, else gives way to the label.
        if (!SubroutineStays(meaning, now) && meaning.byUnitName)
            return after == meaning.text ? QString() : QStringLiteral("the call of a subroutine that went changed");
        if (!SubroutineStays(meaning, now))
            return names(meaning.addr);
        const World::Unit* callee = now.SubroutineAt(resolved);
        if (callee && callee->unit == meaning.unit)
            return {};
        return QStringLiteral("calls %1, not %2")
            .arg(callee ? callee->name : QStringLiteral("nothing"), now.UnitOf(meaning.unit)->name);
    }
    case Kind::Unknown:
        return {};
    }
    return {};
}

Meaning Carried(const Meaning& meaning, const World& was, const World& now, int nodeTypeId, int paramIndex) {
    using Kind = Meaning::Kind;
    Meaning carried = meaning;
    switch (meaning.kind) {
    case Kind::Keep:
        // The text stays, and names from now on what it resolves to.
        return MeaningOf(now, nodeTypeId, paramIndex, meaning.text);
    case Kind::Address:
        if (nodeTypeId == kCallNode) {
            // A call of nothing calls a subroutine that takes its label.
            if (const World::Unit* callee = now.SubroutineAt(meaning.addr)) {
                carried.kind = Kind::Call;
                carried.unit = callee->unit;
            }
        }
        return carried;
    case Kind::Symbol: {
        const World::Row* row = now.RowOf(meaning.row);
        carried.addr = SymbolAddressNow(meaning, now);
        if (!row || row->symbol.isEmpty() || row->addr.isEmpty()) {
            // The name went to another row, or gave way to the address.
            const World::Row* named = now.RowAt(carried.addr);
            carried.row = named && named->symbol == meaning.name ? named->node : nullptr;
            carried.kind = carried.row ? Kind::Symbol : Kind::Address;
        }
        if (!Accepts(nodeTypeId, paramIndex, carried.addr))
            carried.kind = Kind::Unknown;
        return carried;
    }
    case Kind::Call: {
        if (!SubroutineStays(meaning, now)) {
            carried.kind = meaning.byUnitName ? Kind::Unknown : Kind::Address;
            return carried;
        }
        const QString label = now.UnitOf(meaning.unit)->label;
        const World::Unit* unitWas = was.UnitOf(meaning.unit);
        const QString shown = ShownAt(now, label);
        if (meaning.nameForm && (!unitWas || ShownAt(was, unitWas->label) != shown)) {
            // A call typed as a name takes the name its label is shown with now, or the label when that name is
            // empty or names something else.
            carried.nameForm = !shown.isEmpty() && Resolve(now, shown).addr == label;
            carried.byUnitName = carried.nameForm && !now.RowAt(label);
        }
        carried.addr = label;
        return carried;
    }
    case Kind::Unknown:
        return carried;
    }
    return carried;
}

QString CalledLabel(const Meaning& meaning, const World& now) {
    if (meaning.kind == Meaning::Kind::Call && SubroutineStays(meaning, now))
        return now.UnitOf(meaning.unit)->label;
    if (meaning.kind == Meaning::Kind::Address)
        return meaning.addr;
    return {};
}

QString Describe(const Meaning& meaning) {
    switch (meaning.kind) {
    case Meaning::Kind::Address:
        return QStringLiteral("the address ") + meaning.addr;
    case Meaning::Kind::Symbol:
        return QStringLiteral("the symbol of ") + meaning.addr;
    case Meaning::Kind::Call:
        return QStringLiteral("a call of ") + meaning.addr;
    case Meaning::Kind::Keep:
        return QStringLiteral("nothing its element takes");
    case Meaning::Kind::Unknown:
        break;
    }
    return QStringLiteral("anything");
}

} // namespace FollowRules
