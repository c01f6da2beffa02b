/*
 * Reads the rung text with a recursive-descent parser into RungItem values, which are elements or
 * parallels of series paths, and then turns them into nodes. A series of one item becomes that
 * item itself, a longer series becomes a CSeriesBranch, and a parallel becomes a CParallelBranch.
 * Build and Fill hand the top of this tree to InstallBranchTree. Chain and AddJunctionRuns instead
 * link nodes and neighbour lists by hand, so a diagram can take shapes the text form cannot
 * express. ElementOf finds a node by the text of its first operand.
 */
#include "RungBuilder.h"

#include "RungMnemonics.h"
#include "ladder/CLadderDiagram.h"
#include "ladder/CParallelBranch.h"
#include "ladder/CSeriesBranch.h"
#include "ladder/NodeTypeIds.h"

#include <QStringList>
#include <algorithm>
#include <vector>

namespace {

// One parsed item: an element, or a parallel of series paths.
struct RungItem {
    int typeId = 0;
    QStringList operands;
    // Non-empty only for a parallel, whose typeId then stays unused.
    std::vector<std::vector<RungItem>> paths;
};
using RungSeries = std::vector<RungItem>;

class RungParser {
public:
    explicit RungParser(const QString& text) : m_text(text) {}

    // Blank or empty text gives an empty series. Text left over after the series fails, so "LD(X0)
    // ]" stops at the "]" and is rejected as unexpected.
    RungSeries ParseRung() {
        SkipBlanks();
        RungSeries series;
        if (m_pos < m_text.size())
            series = ParseSeries();
        if (m_pos != m_text.size())
            Fail("unexpected character");
        return series;
    }

private:
    [[noreturn]] void Fail(const char* what) const {
        throw std::invalid_argument(
            QStringLiteral("Rung text \"%1\" at %2: %3").arg(m_text).arg(m_pos).arg(QLatin1String(what)).toStdString());
    }
    void SkipBlanks() {
        while (m_pos < m_text.size() && m_text[m_pos].isSpace())
            ++m_pos;
    }
    // "|" and "]" end the current path without being consumed, so the caller decides whether
    // another path follows or the parallel closes.
    bool AtEndOfSeries() const { return m_pos >= m_text.size() || m_text[m_pos] == u'|' || m_text[m_pos] == u']'; }

    RungSeries ParseSeries() {
        RungSeries series;
        while (!AtEndOfSeries()) {
            series.push_back(ParseItem());
            SkipBlanks();
        }
        // Rejects paths with nothing in them, as in "[ | LD(X0)]".
        if (series.empty())
            Fail("empty path");
        return series;
    }

    RungItem ParseItem() {
        RungItem item;
        if (m_text[m_pos] != u'[')
            return ParseElement();
        ++m_pos;
        SkipBlanks();
        item.paths.push_back(ParseSeries());
        while (m_pos < m_text.size() && m_text[m_pos] == u'|') {
            ++m_pos;
            SkipBlanks();
            item.paths.push_back(ParseSeries());
        }
        if (m_pos >= m_text.size() || m_text[m_pos] != u']')
            Fail("missing ]");
        // "[LD(X0)]" is one path and is rejected.
        if (item.paths.size() < 2)
            Fail("a parallel needs two paths");
        // Its paths would be paths of this one: the graph has no form for it, the editor flattens it.
        const auto lone = [](const RungSeries& path) { return path.size() == 1 && !path[0].paths.empty(); };
        if (std::ranges::any_of(item.paths, lone))
            Fail("a parallel alone on a path of a parallel");
        ++m_pos;
        return item;
    }

    RungItem ParseElement() {
        const qsizetype start = m_pos;
        // A name runs until a blank, a bracket, a bar or a parenthesis.
        while (m_pos < m_text.size() && !m_text[m_pos].isSpace() && !QStringView(u"[]|()").contains(m_text[m_pos]))
            ++m_pos;
        RungItem item;
        item.typeId = RungMnemonics::TypeOf(m_text.mid(start, m_pos - start));
        if (item.typeId < 0)
            Fail("unknown element");
        if (m_pos < m_text.size() && m_text[m_pos] == u'(') {
            const qsizetype close = m_text.indexOf(u')', m_pos);
            if (close < 0)
                Fail("missing )");
            // Operands are split on commas without trimming, so "MOV(K1, D0)" keeps " D0" with its
            // blank, and "LD()" gives one empty operand.
            item.operands = m_text.mid(m_pos + 1, close - m_pos - 1).split(u',');
            m_pos = close + 1;
        }
        return item;
    }

    const QString& m_text;
    qsizetype m_pos = 0;
};

CLadderNode* MakeNode(const RungItem& item);

// A single item is not wrapped, so a rung like "LD(X0)" installs the element node alone.
CLadderNode* MakeSeries(const RungSeries& series) {
    if (series.size() == 1)
        return MakeNode(series.front());
    auto* branch = new CSeriesBranch;
    for (const RungItem& item : series)
        branch->AddMember(MakeNode(item));
    return branch;
}

// The plain nodes go to the diagram and the branches are deleted by InstallBranchTree.
CLadderNode* MakeNode(const RungItem& item) {
    if (!item.paths.empty()) {
        auto* branch = new CParallelBranch;
        for (const RungSeries& path : item.paths)
            branch->AddMember(MakeSeries(path));
        return branch;
    }
    auto* node = new CLadderNode(item.typeId);
    node->Init();
    qsizetype next = 0;
    // Operands fill the boxes that Init created, in order. Boxes beyond the given operands keep
    // Init's text.
    for (CTextBox* box : node->GetOperands()) {
        if (next < item.operands.size())
            box->SetText(item.operands[next++]);
    }
    // Extra operands get new boxes of direction 1.
    while (next < item.operands.size())
        node->AddOperandBox(1)->SetText(item.operands[next++]);
    return node;
}

} // namespace

std::unique_ptr<CLadderDiagram> RungBuilder::Build(const QString& text) {
    auto diagram = std::make_unique<CLadderDiagram>();
    Fill(*diagram, text);
    return diagram;
}

void RungBuilder::Fill(CLadderDiagram& diagram, const QString& text) {
    // Parsing comes first, so bad text throws before the diagram is touched.
    const RungSeries rung = RungParser(text).ParseRung();
    if (diagram.GetNodes().IsEmpty())
        diagram.InitEmptyRung();
    // The empty text leaves the diagram as the empty rung.
    if (!rung.empty())
        diagram.InstallBranchTree(MakeSeries(rung));
}

std::unique_ptr<CLadderDiagram> RungBuilder::Chain(const QString& text) {
    auto diagram = std::make_unique<CLadderDiagram>();
    CLadderNode* left = &diagram->GetLeftRail();
    // Each call links both ways and moves `left` on, so the items end up in series from the left
    // rail in text order.
    const auto link = [&left](CLadderNode* right) {
        left->GetRightNeighbours().push_back(right);
        right->GetLeftNeighbours().push_back(left);
        left = right;
    };
    for (const QString& item : text.split(u' ', Qt::SkipEmptyParts)) {
        RungItem node;
        if (item == u"J") {
            node.typeId = NodeTypeId::Junction;
        } else {
            const RungSeries series = RungParser(item).ParseRung();
            // Rejects text that parses to a parallel, or to more than one element.
            if (series.size() != 1 || !series.front().paths.empty())
                throw std::invalid_argument("Chain items are single elements or J");
            node = series.front();
        }
        CLadderNode* made = diagram->GetNodes().AddTail(std::unique_ptr<CLadderNode>(MakeNode(node)));
        made->SetParent(diagram.get());
        link(made);
    }
    // Closes the chain onto the right rail; "" links the two rails directly.
    link(&diagram->GetRightRail());
    return diagram;
}

void RungBuilder::AddJunctionRuns(CLadderDiagram& diagram, int before, int after) {
    // Replaces the left-to-right link with left, junction, right, on both sides' neighbour lists.
    const auto insertBetween = [&diagram](CLadderNode& left, CLadderNode& right) {
        CLadderNode* junction =
            diagram.GetNodes().AddTail(std::unique_ptr<CLadderNode>(MakeNode({.typeId = NodeTypeId::Junction, .operands = {}, .paths = {}})));
        junction->SetParent(&diagram);
        std::ranges::replace(left.GetRightNeighbours(), &right, junction);
        std::ranges::replace(right.GetLeftNeighbours(), &left, junction);
        junction->GetLeftNeighbours().push_back(&left);
        junction->GetRightNeighbours().push_back(&right);
    };
    for (int i = 0; i < before; ++i)
        insertBetween(diagram.GetLeftRail(), *diagram.GetLeftRail().GetRight());
    for (int i = 0; i < after; ++i)
        insertBetween(*diagram.GetRightRail().GetLeft(), diagram.GetRightRail());
    // The hand-made links bypass the tree, so it has to be derived again from the graph.
    diagram.RebuildBranchTree();
}

CLadderNode* RungBuilder::ElementOf(CLadderDiagram& diagram, const QString& operand) {
    // Searches in node-list order and skips nodes without operands.
    for (CLadderNode* node : diagram.GetNodes()) {
        if (!node->GetOperands().IsEmpty() && node->GetOperands().GetHead()->GetText() == operand)
            return node;
    }
    return nullptr;
}
