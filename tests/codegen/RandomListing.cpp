/*
 * Builds a random IL listing from a seed. Generate makes a fresh Generator, and its Listing either
 * draws loose statements by weight from kActions or builds structured rungs through Section, Rung,
 * Block and Outputs. Every choice goes through Below on the one mt19937, so the sequence of calls
 * fixes the text for a given seed. On the loose path, m_items and m_stack count open rung items
 * and branch-stack entries, and Pick checks them through Fits. The structured path never touches
 * these counters. Lines collect in m_lines and are joined with CRLF.
 */
#include "tests/codegen/RandomListing.h"

#include <QStringList>
#include <algorithm>
#include <array>
#include <random>

namespace {

// What a loose statement requires before it: nothing, at least one open item, at least two, or a
// branch-stack entry. Fits tests each case against the counters.
enum class Need { Nothing, Item, TwoItems, StackEntry };

// A statement of the loose texts, with what it needs of the items before it.
struct Action {
    const char* text; // %1 is an element number
    // Relative chance in Pick. A weight of 0 means Pick never returns the entry, because
    // subtracting 0 cannot take the roll below zero.
    int weight;
    Need need;
    // Added to m_items after the statement and clamped at zero. For example, ANB and ORB use -1
    // because they merge two items into one.
    int itemChange;  // how the number of open rung items changes
    int stackChange; // how the branch stack's depth changes
};

// Pick walks this array in order, subtracting weights. The weights total 95, so rolls 0–11 land on
// LD X%1, 12–14 on LDI X%1, and so on. The weight-0 entry must stay last because LooseStatement
// picks it with kActions.back().
constexpr std::array kActions{
    Action{"LD X%1", 12, Need::Nothing, 1, 0},   Action{"LDI X%1", 3, Need::Nothing, 1, 0},
    Action{"LDP X%1", 1, Need::Nothing, 1, 0},   Action{"LD= D%1 K5", 1, Need::Nothing, 1, 0},
    Action{"AND X%1", 12, Need::Item, 0, 0},     Action{"ANI M%1", 3, Need::Item, 0, 0},
    Action{"AND<> D%1 K2", 1, Need::Item, 0, 0}, Action{"OR X%1", 6, Need::Item, 0, 0},
    Action{"ORI M%1", 2, Need::Item, 0, 0},      Action{"OR> D%1 K3", 1, Need::Item, 0, 0},
    Action{"OUT Y%1", 9, Need::Item, 0, 0},      Action{"SET M%1", 2, Need::Item, 0, 0},
    Action{"RST M%1", 1, Need::Item, 0, 0},      Action{"TMR T%1 K10", 1, Need::Item, 0, 0},
    Action{"MOV K%1 D0", 2, Need::Item, 0, 0},   Action{"FILTER D%1 D2", 1, Need::Item, 0, 0},
    Action{"INV", 1, Need::Item, 0, 0},          Action{"PLS M%1", 1, Need::Item, 0, 0},
    Action{"ANB", 6, Need::TwoItems, -1, 0},     Action{"ORB", 5, Need::TwoItems, -1, 0},
    Action{"MPS", 5, Need::Item, 0, 1},          Action{"MRD", 3, Need::StackEntry, 1, 0},
    Action{"MPP", 5, Need::StackEntry, 1, -1},   Action{"STL S%1", 2, Need::Nothing, 1, 0},
    Action{"RET", 1, Need::Nothing, 1, 0},       Action{"NOP", 1, Need::Nothing, 0, 0},
    Action{"CJ P%1", 1, Need::Item, 0, 0},       Action{"P%1", 1, Need::Nothing, 1, 0},
    Action{"FEND", 1, Need::Nothing, 0, 0},      Action{"SRET", 1, Need::Nothing, 0, 0},
    Action{"I001", 1, Need::Nothing, 0, 0},      Action{"IRET", 1, Need::Nothing, 0, 0},
    Action{"END", 1, Need::Nothing, 0, 0},       Action{"XYZ K%1", 0, Need::Nothing, 0, 0},
};

class Generator {
public:
    explicit Generator(uint32_t seed) : m_random(seed) {}

    // Two texts in three are rungs built the way a ladder writes them, the third loose statements.
    QString Listing(int statements) {
        // One draw in three takes the loose path, which gives exactly `statements` lines. The
        // structured path adds whole sections until there are at least that many, so it can
        // overshoot by up to a section.
        if (Below(3) == 0) {
            for (int i = 0; i < statements; ++i)
                m_lines.append(LooseStatement());
        } else {
            while (m_lines.size() < statements)
                Section();
        }
        // END is appended after the count is reached, so the text may have one more line than was
        // asked for.
        if (Below(2) == 0)
            m_lines.append(QStringLiteral("END"));
        return m_lines.join(QLatin1String("\r\n"));
    }

private:
    // The bound must be positive, since it is a modulo divisor. Pick passes the weight total of
    // 95.
    uint32_t Below(uint32_t bound) { return m_random() % bound; }
    QString Number() { return QString::number(Below(8)); }
    // Number is evaluated once, so every %1 in the text gets the same digit from 0 to 7.
    void Line(const char* text) { m_lines.append(QString::fromLatin1(text).replace(QLatin1String("%1"), Number())); }

    // A few rungs, now and then inside a step, a subroutine or an interrupt program.
    void Section() {
        // Cases 0, 1 and 2 each have a 1-in-12 chance; the other nine values give a plain rung.
        switch (Below(12)) {
        case 0:
            Line("STL S%1");
            for (int rungs = 1 + int(Below(3)); rungs > 0; --rungs)
                Rung();
            if (Below(2) == 0)
                Line("RET");
            break;
        case 1:
            // FEND ends the main part. Then comes one label (P%1 or I001), one rung, and a return
            // chosen independently (SRET or IRET).
            Line("FEND");
            Line(Below(2) == 0 ? "P%1" : "I001");
            Rung();
            Line(Below(2) == 0 ? "SRET" : "IRET");
            break;
        case 2:
            Line("P%1");
            Rung();
            break;
        default:
            Rung();
        }
    }

    void Rung() {
        // A depth of 2 caps nesting: Block splits at most twice (at most four loads), and Outputs
        // nests branch paths at most twice.
        Block(2);
        Outputs(2);
    }

    // Contacts that leave one item: a load with contacts in series or parallel, or two blocks joined.
    void Block(int depth) {
        // With depth left, one block in four splits into two sub-blocks joined by ANB or ORB. Each
        // sub-block leaves one item, so the join leaves one. At depth 0 the block is always a load
        // followed by 0–2 contacts.
        if (depth > 0 && Below(4) == 0) {
            Block(depth - 1);
            Block(depth - 1);
            Line(Below(2) == 0 ? "ANB" : "ORB");
            return;
        }
        Line(Below(5) == 0 ? "LDI X%1" : "LD X%1");
        for (int contacts = int(Below(3)); contacts > 0; --contacts)
            Line(Below(3) == 0 ? "OR M%1" : "AND X%1");
    }

    // What a block drives: outputs, outputs between contacts, or paths of the branch stack.
    void Outputs(int depth) {
        // Depth 0 forces case 0. Otherwise cases 0, 1 and 2 each have a 1-in-5 chance, and the
        // default (draws 3 and 4) a 2-in-5 chance.
        switch (depth > 0 ? Below(5) : 0) {
        case 0:
            Line(Below(4) == 0 ? "MOV K%1 D0" : "OUT Y%1");
            break;
        case 1:
            Line("OUT Y%1");
            for (int more = 1 + int(Below(3)); more > 0; --more) {
                Line("AND X%1");
                Line("OUT Y%1");
            }
            break;
        case 2:
            Line("OUT Y%1");
            Line("SET M%1");
            break;
        default: {
            Line("MPS");
            const int paths = 1 + int(Below(3));
            // There are paths + 1 branches. The first follows MPS directly, the middle ones read
            // with MRD, and the last pops with MPP. For example, paths = 2 gives MPS, branch, MRD,
            // branch, MPP, branch.
            for (int path = 0; path <= paths; ++path) {
                if (path > 0)
                    Line(path == paths ? "MPP" : "MRD");
                if (Below(3) != 0)
                    Line("AND X%1");
                if (Below(4) == 0) {
                    // A plain load block combined in series with the stack's item by ANB.
                    Block(0);
                    Line("ANB");
                }
                Outputs(depth - 1);
            }
        }
        }
    }

    bool Fits(const Action& action) const {
        switch (action.need) {
        case Need::Nothing:
            return true;
        case Need::Item:
            return m_items > 0;
        case Need::TwoItems:
            return m_items > 1;
        case Need::StackEntry:
            return m_stack > 0;
        }
        // Unreachable for the four enumerators, but it keeps a value returned on every path.
        return false;
    }

    const Action& Pick() {
        int total = 0;
        for (const Action& action : kActions)
            total += action.weight;
        // If the rolled action does not fit and the 1-in-25 draw fails, the break leaves the inner
        // loop and the outer loop rolls again.
        for (;;) {
            int roll = int(Below(uint32_t(total)));
            for (const Action& action : kActions) {
                roll -= action.weight;
                if (roll >= 0)
                    continue;
                // One statement in 25 ignores what the text before it allows.
                if (Fits(action) || Below(25) == 0)
                    return action;
                break;
            }
        }
    }

    QString LooseStatement() {
        // One text in 400 meets a word the model lacks.
        const Action& action = Below(400) == 0 ? kActions.back() : Pick();
        // An action forced in by Pick's 1-in-25 bypass can push a counter below zero, for example
        // ANB with no items gives -1. The clamp holds both counters at 0.
        m_items = std::max(0, m_items + action.itemChange);
        m_stack = std::max(0, m_stack + action.stackChange);
        return QString::fromLatin1(action.text).replace(QLatin1String("%1"), Number());
    }

    std::mt19937 m_random;
    QStringList m_lines;
    int m_items = 0;
    int m_stack = 0;
};

} // namespace

namespace RandomListing {

// Each call builds a new Generator, so no state carries over from one call to the next.
QString Generate(uint32_t seed, int statements) {
    return Generator(seed).Listing(statements);
}

} // namespace RandomListing
