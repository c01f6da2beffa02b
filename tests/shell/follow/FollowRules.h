#pragma once
#include <QString>
#include <QStringList>
#include <vector>

class CLogicProg;
class CProjectManager;
class CSymbolNode;
class CodeProjectExtension;

// What an operand names, written from the resolution rules alone (not from the product's code), so the randomized
// test can tell what every operand must name after a change of the symbols or the program units.
namespace FollowRules {

inline constexpr int kCallNode = 19;

// The symbol rows and the program units of a project as they stand, in their order.
struct World {
    struct Row {
        const CSymbolNode* node;
        QString addr;
        QString symbol;
    };
    struct Unit {
        const CLogicProg* unit;
        int type;
        QString label;
        QString name;
    };
    std::vector<Row> rows;
    std::vector<Unit> units;

    static World Of(CProjectManager& document, CodeProjectExtension& code);
    const Row* RowOf(const CSymbolNode* node) const;
    const Unit* UnitOf(const CLogicProg* unit) const;
    // The first row whose address is `addr`; null for none.
    const Row* RowAt(const QString& addr) const;
    // The first subroutine labelled `label`; null for none.
    const Unit* SubroutineAt(const QString& label) const;
};

// A text resolved: its part before ":" is looked up as a row's address, else (with nothing after the ":") as a
// row's name, else as a subroutine's label or name; else it is the address itself.
struct Resolved {
    QString addr;
    // The row whose name the text is, or null.
    const CSymbolNode* byName = nullptr;
    // Whether the text is a subroutine's name.
    bool byUnitName = false;
};
Resolved Resolve(const World& world, const QString& text);

// Whether the element's parameter takes the address (the forms the random projects use).
bool Accepts(int nodeTypeId, int paramIndex, const QString& addr);

// What an operand names, as far as a change must keep it.
struct Meaning {
    enum class Kind {
        Address, // the address `addr`, whatever names it (a call of nothing keeps its label, also by a row's name)
        Symbol,  // the row `row`, which names `addr` with `name`
        Call,    // the subroutine `unit`, by its name when `byUnitName`
        Keep,    // nothing the element takes: the text `text` stays
        Unknown  // nothing to check
    };
    Kind kind = Kind::Unknown;
    QString addr;
    const CSymbolNode* row = nullptr;
    QString name;
    const CLogicProg* unit = nullptr;
    bool byUnitName = false;
    // Whether the text is a name (a row's or a subroutine's), not an address, a label or the both-form.
    bool nameForm = false;
    QString text;
    // The element's parameter the text is the operand of.
    int nodeTypeId = 0;
    int paramIndex = 0;
};
Meaning MeaningOf(const World& world, int nodeTypeId, int paramIndex, const QString& text);

// Empty when `after`, the operand's text once a change is done (`now`), names what `meaning` named before it; else
// what is wrong. A `run` of changes (an import's lines) may leave a name where any of its steps put it.
QString Check(const Meaning& meaning, const World& now, const QString& after, bool run = false);
// The meaning that `meaning` (in `was`) has once the change to `now` is done, for a text not in sight.
Meaning Carried(const Meaning& meaning, const World& was, const World& now, int nodeTypeId, int paramIndex);
// The label the IL must call for an operand of that meaning in `now`; empty for none.
QString CalledLabel(const Meaning& meaning, const World& now);

QString Describe(const Meaning& meaning);

} // namespace FollowRules
