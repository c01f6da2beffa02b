/*
 * Fills the project's configuration with the instruction and node types that the IL import tests
 * rely on, then imports text and renders the resulting units. The constructor assigns instruction
 * codes in order: 1 to 41 from kBasicInsts, 42 to 95 for compare contacts, then MOV, ZRST and
 * FILTER. It adds node types 1 to 46 plus the boxes 201 and 2001. Import and UnitsText work on the
 * public `units` list, which successive imports keep appending to.
 */
#include "tests/codegen/IlImportProject.h"

#include "codegen/CLogicProgGenerator.h"
#include "project/CLadderNodeType.h"
#include "tests/codegen/IlTestCatalog.h"
#include "tests/ladder/BranchTreeText.h"

#include <QStringList>
#include <algorithm>
#include <array>
#include <vector>

namespace {

constexpr int kContact = 1;
constexpr int kBox = 2;
constexpr int kCoil = 3;

struct BasicInst {
    const char* name;
    int operands;
};

// Codes 1 to 41.
constexpr std::array<BasicInst, 41> kBasicInsts{{
    {"LD", 1},   {"LDI", 1},  {"AND", 1},  {"ANI", 1}, {"OR", 1},   {"ORI", 1},   {"OUT", 1}, {"LDP", 1}, {"LDF", 1},
    {"ANDP", 1}, {"ANDF", 1}, {"ORP", 1},  {"ORF", 1}, {"MC", 2},   {"MCR", 1},   {"INV", 0}, {"PLS", 1}, {"PLF", 1},
    {"SET", 1},  {"RST", 1},  {"NOP", 0},  {"ANB", 0}, {"ORB", 0},  {"MPS", 0},   {"MRD", 0}, {"MPP", 0}, {"STL", 1},
    {"RET", 0},  {"LBL", 1},  {"CJ", 1},   {"CJP", 1}, {"CALL", 1}, {"CALLP", 1}, {"EI", 0},  {"DI", 0},  {"WDT", 0},
    {"WDTP", 0}, {"FOR", 1},  {"NEXT", 0}, {"TMR", 2}, {"CNT", 2},
}};

// Each direction adds one parameter. The node name is "#" plus the id, so type 2001 is named
// "#2001".
void AddNodeType(int id, int wireType, const std::vector<int>& directions = {}) {
    auto type = std::make_unique<CLadderNodeType>();
    type->ID = id;
    type->Name = QStringLiteral("#%1").arg(id);
    type->WireType = wireType;
    for (const int direction : directions) {
        auto param = std::make_unique<CParaType>();
        param->Direction = direction;
        type->Params.push_back(std::move(param));
    }
    GetProjectManager()->GetConfigCollection().LadderNodeTypeTable.Add(std::move(type));
}

// Types 1, 2, 4, 5, 8, 14 and every type from 29 up are contacts; all others are coils, so type 3
// is a coil and type 31 a contact.
int WireTypeOf(int nodeType) {
    constexpr std::array kContacts{1, 2, 4, 5, 8, 14};
    return nodeType >= 29 || std::ranges::find(kContacts, nodeType) != kContacts.end() ? kContact : kCoil;
}

} // namespace

IlImportProject::IlImportProject() {
    CInstTypeTable& insts = GetProjectManager()->GetConfigCollection().InstTypeTable;
    // Codes run on across both loops, so the array's order fixes codes 1 to 41 and the compare
    // table starts at 42.
    int code = 1;
    for (const BasicInst& inst : kBasicInsts)
        IlTestCatalog::AddInstType(insts, code++, QLatin1String(inst.name), inst.operands);
    // Code 42 + 18 family + 3 comparison + form.
    for (const char* family : {"", "D", "R"}) {
        for (const char* comparison : {"=", "<>", ">=", "<=", ">", "<"}) {
            // Form varies fastest: LD=, AND=, OR= take 42 to 44, family D starts at 60 with LDD=,
            // and the last, ORR<, is 42 + 36 + 15 + 2 = 95.
            for (const char* form : {"LD", "AND", "OR"})
                IlTestCatalog::AddInstType(insts, code++,
                                           QLatin1String(form) + QLatin1String(family) + QLatin1String(comparison), 2);
        }
    }
    IlTestCatalog::AddInstType(insts, 201, QStringLiteral("MOV"), 2);
    IlTestCatalog::AddInstType(insts, 230, QStringLiteral("ZRST"), 2);
    IlTestCatalog::AddInstType(insts, 2001, QStringLiteral("FILTER"), 2);
    // No node type is added for 230, so ZRST parses but has no element to become.
    for (int nodeType = 1; nodeType <= 46; ++nodeType)
        AddNodeType(nodeType, WireTypeOf(nodeType));
    AddNodeType(201, kBox, {1, 2});
    AddNodeType(2001, kBox, {1, 1});
}

const CInstTypeTable& IlImportProject::InstTypes() const {
    return GetProjectManager()->GetConfigCollection().InstTypeTable;
}

bool IlImportProject::Import(const QString& statements) {
    // The copy is needed because replace changes the string in place; only "; " with its blank
    // splits statements, so "a;b" stays one line.
    CLogicProgGenerator generator(QString(statements).replace(QLatin1String("; "), QLatin1String("\r\n")), InstTypes());
    return generator.GeneratePrograms(units);
}

// A unit without networks renders as "MAIN{}", as in the EmptyMain case.
QString IlImportProject::UnitsText() const {
    QStringList texts;
    for (const CLogicProg* unit : units) {
        QStringList rungs;
        for (CNetwork* network : unit->GetNetworks())
            rungs.append(BranchTreeText(network->GetDiagram().GetRoot()));
        texts.append(unit->GetAddressLabel() + u'{' + rungs.join(QLatin1String("; ")) + u'}');
    }
    return texts.join(u' ');
}
