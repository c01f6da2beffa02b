// The tables' first-match look-ups stay right through every kind of row change, made one by one.
#include "project/CSymbolTable.h"

#include <gtest/gtest.h>
#include <random>

namespace {

// The reference answer: the first node in table order whose address or symbol equals the key, or
// null.
CSymbolNode* Scan(const CSymbolTable& table, const QString& key, bool byAddress) {
    for (CSymbolNode* node : table.GetNodes())
        if ((byAddress ? node->Addr() : node->Symbol()) == key)
            return node;
    return nullptr;
}

} // namespace

// A fixed seed makes a failing step repeat on every run. The 4000 steps mix appends, inserts, key
// changes, removals and reorders.
TEST(SymbolKeyIndexTest, LookUpsAgreeWithAScanOfTheRowsAfterRandomChanges) {
    std::mt19937 random(20240611);
    const auto pick = [&random](int count) { return std::uniform_int_distribution(0, count - 1)(random); };
    // Few distinct keys, the empty one among them, so rows often share one.
    const auto key = [&pick](const char* prefix) {
        // Drawing 0 gives the empty key and 1 to 5 give the prefix and that number, so only six
        // keys occur per column.
        const int k = pick(6);
        return k == 0 ? QString() : QString::fromLatin1(prefix) + QString::number(k);
    };
    CSymbolTable table;
    for (int i = 0; i < 10; ++i)
        table.AddNode(std::make_unique<CSymbolNode>());
    for (int step = 0; step < 4000; ++step) {
        const int rows = int(table.GetCount());
        // The row is null only when the table is empty, and then pick(2) limits the step to case 0
        // or 1, which need no existing row.
        CSymbolNode* row = rows > 0 ? table.GetNodes().GetAt(pick(rows)) : nullptr;
        // With rows present, cases 2 and 3 both change an address, making that twice as likely,
        // and a draw of 6 falls to the reorder.
        switch (pick(rows > 0 ? 7 : 2)) {
        case 0:
            table.AddNode(std::make_unique<CSymbolNode>(key("D"), key("S"), QString()));
            break;
        case 1:
            table.InsertNodeBefore(row, std::make_unique<CSymbolNode>(key("D"), key("S"), QString()));
            break;
        case 2:
        case 3:
            row->SetAddr(key("D"));
            break;
        case 4:
            row->SetSymbol(key("S"));
            break;
        case 5:
            table.TakeNode(row);
            break;
        default: {
            // The same nodes are handed back in a shuffled order.
            std::vector<CSymbolNode*> order(table.GetNodes().begin(), table.GetNodes().end());
            std::shuffle(order.begin(), order.end(), random);
            table.SetNodeOrder(order);
            break;
        }
        }
        // Look up only now and then, so that several changes pile up between look-ups.
        if (pick(3) != 0)
            continue;
        // The empty key and "D1", "D5" are all among the keys drawn, so each look-up can meet
        // several matches or none.
        for (const QString& address : {QString(), QStringLiteral("D1"), QStringLiteral("D5")})
            ASSERT_EQ(table.FindNodeByAddress(address), Scan(table, address, true)) << "step " << step;
        for (const QString& symbol : {QString(), QStringLiteral("S2"), QStringLiteral("S4")})
            ASSERT_EQ(table.FindNodeBySymbol(symbol), Scan(table, symbol, false)) << "step " << step;
    }
}
