/*
 * Checks the symbols CLadderNodeModel builds for each built-in and structural type ID: cell size
 * and primitive list, compared as a compact text dump. Also checks the boxes built for
 * table-defined instructions from their parameter lists. Dump asserts the rules every primitive
 * shares. The box fixture adds types to its own table and builds models against it.
 */
#include "ladder/CLadderNodeModel.h"
#include "project/CLadderNodeType.h"
#include "tests/resources/QStringPrinter.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <vector>

namespace {

// Writes left, top, right, bottom, the order used by every rectangle in the expected dumps.
QString RectText(const CRect& r) {
    return QStringLiteral("%1,%2,%3,%4").arg(r.left).arg(r.top).arg(r.right).arg(r.bottom);
}

// Only the colours the symbols use get names; any other shows as hex, so a mismatch still prints
// readably.
QString ColorName(COLORREF color) {
    switch (color) {
    case RGB(0, 0, 0):
        return QStringLiteral("black");
    case RGB(255, 255, 255):
        return QStringLiteral("white");
    case RGB(0, 255, 0):
        return QStringLiteral("green");
    default:
        return QString::number(color, 16);
    }
}

// Each primitive as "L" line, "R" rectangle (":" fill colour), "A" arc (":" start ">" end), "T" text ('text' and
// l, c or r for its alignment), then "*" when it shows only while the element conducts and "~" for an outline
// colour other than black.
QString Dump(const CLadderNodeModel& model) {
    QStringList items;
    // Primitives are dumped in the model's order, so the expected strings also fix their drawing
    // order.
    for (const auto& p : model.GetPrimitives()) {
        QString item;
        switch (p->GetShape()) {
        case CDrawRect::Line:
            item = u'L' + RectText(p->GetLayoutRect());
            break;
        case CDrawRect::Rectangle:
            item = u'R' + RectText(p->GetLayoutRect()) + u':' + ColorName(p->GetBrush().color);
            break;
        case CDrawRect::Arc:
            item = QStringLiteral("A%1:%2,%3>%4,%5%6")
                       .arg(RectText(p->GetLayoutRect()))
                       .arg(p->GetArcStart().x)
                       .arg(p->GetArcStart().y)
                       .arg(p->GetArcEnd().x)
                       .arg(p->GetArcEnd().y)
                       .arg(p->HasBrush() ? QString() : QStringLiteral(":hollow"));
            break;
        case CDrawRect::Text: {
            // Every text primitive must carry NoClip; it is masked off before the alignment is
            // read, and any format other than Center or Right reads as left.
            EXPECT_TRUE(p->GetTextFormat() & TextFormat::NoClip);
            const unsigned format = p->GetTextFormat() & ~TextFormat::NoClip;
            const char* align = format == TextFormat::Center ? "c" : format == TextFormat::Right ? "r" : "l";
            item = QStringLiteral("T%1'%2'%3").arg(RectText(p->GetLayoutRect()), p->GetText(), QLatin1String(align));
            EXPECT_EQ(p->GetTextColor(), RGB(0, 0, 0));
            break;
        }
        default:
            item = QStringLiteral("?");
        }
        if (p->GetStateTag() == CDrawObj::WhenActive)
            item += u'*';
        if (p->GetPen().color != RGB(0, 0, 0))
            item += u'~';
        // Each primitive's pen must be inside-frame with width (2,1); only its colour may vary,
        // which the '~' mark already records.
        EXPECT_EQ(p->GetPen(), (LOGPEN{PenStyle::InsideFrame, {2, 1}, p->GetPen().color}));
        items.append(item);
    }
    return items.join(u' ');
}

struct SymbolCase {
    std::vector<int> ids;
    int width, height;
    const char* primitives; // "%n" stands for the model's name
};

// IDs sharing a row build identical symbols apart from the name text, so one expectation covers
// them all.
const SymbolCase symbolCases[] = {
    {{1}, 40, 60, "L0,30,2,30 R8,22,31,40:green*~ L2,20,2,40 L38,20,38,40 L38,30,40,30"},
    {{2}, 40, 60, "L0,30,2,30 R8,22,31,40:green*~ L2,20,2,40 L16,24,24,36 L38,20,38,40 L38,30,40,30"},
    {{14}, 40, 60, "L0,30,2,30 R8,22,31,40:green*~ L2,20,2,40 L38,20,38,40 L38,30,40,30 T2,20,38,40'%n'c"},
    {{4}, 40, 60, "L0,30,2,30 L2,20,2,40 L20,24,20,40 L16,30,20,24 L19,24,23,30 L38,20,38,40 L38,30,40,30"},
    {{5}, 40, 60, "L0,30,2,30 L2,20,2,40 L20,20,20,36 L16,30,20,36 L19,36,23,30 L38,20,38,40 L38,30,40,30"},
    {{3},
     50,
     60,
     "L0,30,2,30 R10,22,39,40:green*~ A2,15,48,44:12,22>12,38:hollow A2,15,48,44:38,38>38,22:hollow L48,30,50,30"},
    {{11, 12},
     50,
     60,
     "L0,30,2,30 R10,22,39,40:green*~ A2,15,48,44:12,22>12,38:hollow A2,15,48,44:38,38>38,22:hollow L48,30,50,30 "
     "T2,23,48,40'%n'c"},
    {{9, 10, 13, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26},
     50,
     60,
     "L0,30,2,30 L1,20,7,20 L1,40,7,40 L2,18,2,40 L43,20,48,20 L43,40,48,40 L48,20,48,40 L48,30,50,30 "
     "T2,20,48,40'%n'c"},
    {{6}, 80, 60, "L0,30,2,30 R2,20,78,60:white L78,30,80,30 T2,25,78,35'%n'c L78,50,80,50 T50,40,75,60'D1'r"},
    {{7}, 80, 60, "L0,30,2,30 R2,20,78,60:white L78,30,80,30 T2,25,78,35'%n'c"},
    {{27, 28}, 80, 60, "L0,30,2,30 R2,20,78,60:white L78,30,80,30 T2,25,78,35'%n'c L0,50,2,50 T5,40,20,60'S1'r"},
    {{8}, 40, 60, "L0,30,40,30 L8,40,32,20"},
    {{29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 45, 46},
     40,
     60,
     "L0,30,2,30 L2,20,2,40 L38,20,38,40 L38,30,40,30 T2,20,38,40'%n'c"},
    {{1000, 1002}, 30, 20, "L0,50,100,50"},
    {{1001}, 5, 5, "L0,0,0,100"},
    {{1003}, 10, 75, "L100,0,100,100"},
    {{1004}, 10, 75, "L0,0,0,100"},
};

TEST(NodeSymbol, EveryBuiltInAndStructuralTypeHasItsCellAndPrimitives) {
    const CLadderNodeTypeTable noTypes;
    std::vector<int> covered;
    for (const SymbolCase& c : symbolCases) {
        // Each ID gets its own model named n followed by the ID, so the name text in a dump shows
        // which model built it.
        for (const int id : c.ids) {
            CLadderNodeModel model(id);
            const QString name = QStringLiteral("n%1").arg(id);
            model.SetName(name);
            // With an empty type table, each of these IDs still builds its full symbol.
            model.BuildSymbol(noTypes);
            EXPECT_EQ(model.GetSymbolWidth(), c.width) << id;
            EXPECT_EQ(model.GetSymbolHeight(), c.height) << id;
            EXPECT_EQ(Dump(model), QString::fromLatin1(c.primitives).replace(QStringLiteral("%n"), name)) << id;
            covered.push_back(id);
        }
    }
    // Sorting the covered IDs and comparing them with 1 to 46 and 1000 to 1004 fails on any ID
    // missing from the table or listed twice.
    std::ranges::sort(covered);
    std::vector<int> expected;
    for (int id = 1; id <= 46; ++id)
        expected.push_back(id);
    for (int id = 1000; id <= 1004; ++id)
        expected.push_back(id);
    EXPECT_EQ(covered, expected);
}

class NodeBoxSymbol : public testing::Test {
protected:
    // Parameter directions: 1 input, 2 output, 3 both; names may be empty.
    void AddType(int id, const char* name, const std::vector<std::pair<int, const char*>>& params) {
        auto type = std::make_unique<CLadderNodeType>();
        type->ID = id;
        type->Name = QString::fromLatin1(name);
        type->WireType = 2;
        for (const auto& [direction, paramName] : params) {
            auto param = std::make_unique<CParaType>();
            param->Direction = direction;
            param->Name = QString::fromLatin1(paramName);
            type->Params.push_back(std::move(param));
        }
        m_types.Add(std::move(type));
    }
    std::unique_ptr<CLadderNodeModel> Built(int id, const char* name) const {
        auto model = std::make_unique<CLadderNodeModel>(id);
        model->SetName(QString::fromLatin1(name));
        model->BuildSymbol(m_types);
        return model;
    }

    CLadderNodeTypeTable m_types;
};

TEST_F(NodeBoxSymbol, ThreeInputsAndOneOutputLabelledInOrder) {
    // Directions 1, 3, 1 give three input pins and direction 2 one output, so the 3 is drawn on
    // the input side only. Unnamed inputs read S1 to S3 and the output D1, with pin rows at 50, 70
    // and 90.
    AddType(300, "ADD", {{1, ""}, {3, ""}, {1, ""}, {2, ""}});
    const auto model = Built(300, "ADD");
    EXPECT_EQ(model->GetSymbolWidth(), 45);
    // Height is 40 plus 20 per pin row, at least one row: three rows give 100, SCALE's two give 80
    // and a box without pins 60.
    EXPECT_EQ(model->GetSymbolHeight(), 100);
    EXPECT_EQ(Dump(*model), "L0,30,2,30 R2,10,43,100:white L43,30,45,30 T2,20,43,32'ADD'c "
                            "L0,50,2,50 L0,70,2,70 L0,90,2,90 L43,50,45,50 "
                            "T5,40,25,60'S1'l T5,60,25,80'S2'l T5,80,25,100'S3'l T20,40,40,60'D1'r");
}

TEST_F(NodeBoxSymbol, NamedParametersAreLabelledWithTheirNamesAndCountInTheRow) {
    // Direction 0 gets no pin, leaving two inputs and two outputs in rows 50 and 70. Named
    // parameters show their names, and unnamed ones count their place on their own side, so the
    // second input is S2 and the second output D2.
    AddType(301, "SCALE", {{1, "IN"}, {1, ""}, {0, "NONE"}, {2, "OUT"}, {2, ""}});
    const auto model = Built(301, "SCALE");
    EXPECT_EQ(model->GetSymbolWidth(), 65);
    EXPECT_EQ(model->GetSymbolHeight(), 80);
    EXPECT_EQ(Dump(*model), "L0,30,2,30 R2,10,63,80:white L63,30,65,30 T2,20,63,32'SCALE'c "
                            "L0,50,2,50 L0,70,2,70 L63,50,65,50 L63,70,65,70 "
                            "T5,40,25,60'IN'l T5,60,25,80'S2'l T30,40,60,60'OUT'r T40,60,60,80'D2'r");
}

TEST_F(NodeBoxSymbol, SizesFollowNameRowsAndUserInstructions) {
    AddType(302, "NOPBOX", {});
    AddType(2001, "FILTER", {{1, "X"}});
    // With no parameters only the two leads, the box and the name remain, four primitives;
    // FILTER's one input adds a pin line and its label, giving six.
    const struct {
        int id;
        const char* name;
        int width, height;
        size_t primitives;
    } cases[] = {
        {302, "NOPBOX", 75, 60, 4},   // no parameters: one row, no pins
        {2001, "FILTER", 225, 60, 6}, // a user instruction is 150 wider
        {303, "GONE", 0, 0, 0},       // no such type: no symbol
    };
    for (const auto& c : cases) {
        const auto model = Built(c.id, c.name);
        EXPECT_EQ(model->GetSymbolWidth(), c.width) << c.id;
        EXPECT_EQ(model->GetSymbolHeight(), c.height) << c.id;
        EXPECT_EQ(model->GetPrimitives().size(), c.primitives) << c.id;
    }
}

TEST_F(NodeBoxSymbol, BuildingTheBoxAgainReplacesThePrimitives) {
    AddType(300, "ADD", {{1, ""}, {2, ""}});
    const auto model = Built(300, "ADD");
    const QString first = Dump(*model);
    // Building the box again on the same model must give the same dump, so a rebuild replaces the
    // primitives rather than adding to them.
    model->BuildBoxSymbol(m_types.FindLadderNodeType(300), 1, 1, QStringLiteral("ADD"));
    EXPECT_EQ(Dump(*model), first);
}

} // namespace
