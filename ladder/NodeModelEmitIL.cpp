// The IL of a plain node: the instruction code its type takes where it stands, the open-block bookkeeping of
// steps, master control and loops, and the line with its checked operands.
#include "ladder/CLadderNode.h"
#include "ladder/CLadderNodeModel.h"
#include "ladder/CUnknownNodeModel.h"
#include "ladder/EmissionStringIds.h"
#include "ladder/IlEmission.h"
#include "ladder/NodeTypeIds.h"
#include "ladder/WireContext.h"
#include "project/CLadderNodeType.h"
#include "project/CLadderNodeVerify.h"

#include <algorithm>
#include <iterator>

namespace {

using namespace WireContext;
using namespace EmissionStringId;

// Node types the rules below name.
constexpr int NormallyOpen = 1;
constexpr int NormallyClosed = 2;
constexpr int OutputCoil = 3;
constexpr int RisingEdge = 4;
constexpr int FallingEdge = 5;
constexpr int Mc = 6;
constexpr int Mcr = 7;
constexpr int Stl = 14;
constexpr int Ret = 15;
constexpr int For = 25;
constexpr int Next = 26;
constexpr int FirstCompare = 29;
constexpr int LastCompare = 46;
constexpr int BoxWire = 2;

// The code a node takes where it stands, or the error it reports there (a message and its detail, if any).
struct Placement {
    int code = 0;
    int error = 0;
    int detail = 0;
};

Placement Refused(int detail = 0) {
    return {0, LogicError, detail};
}

// Contacts: the code when a block starts with them, in series and in parallel; the detail of a refusal next to
// a rail.
struct ContactCodes {
    int type;
    int load;
    int series;
    int parallel;
    int railDetail;
};
constexpr ContactCodes Contacts[] = {
    {NormallyOpen, 1, 3, 5, RightRailContact},
    {NormallyClosed, 2, 4, 6, LeftRailElement},
    {RisingEdge, 8, 10, 12, RightRailContact},
    {FallingEdge, 9, 11, 13, RightRailContact},
};

// The load code of each compare contact, types 29 to 46; and and or follow it.
constexpr int CompareLoadCodes[] = {42, 60, 45, 63, 54, 72, 57, 75, 48, 66, 51, 69, 78, 81, 90, 93, 84, 87};

// The types that stand in one context only, with their code. STL has rules of its own.
struct SingleContext {
    int type;
    int context;
    int code;
};
constexpr SingleContext SingleContexts[] = {
    {Mc, Output, 14},   {Mcr, Network, 15},  {8, Series, 16},   {9, Output, 17},   {10, Output, 18}, {11, Output, 19},
    {12, Output, 20},   {13, Output, 21},    {Ret, Output, 28}, {16, Network, 29}, {17, Output, 30}, {18, Output, 31},
    {19, Output, 32},   {20, Output, 33},    {21, Network, 34}, {22, Network, 35}, {23, Output, 36}, {24, Output, 37},
    {For, Network, 38}, {Next, Network, 39}, {27, Output, 40},  {28, Output, 41},
};

bool IsRailSide(int context) {
    return context == Network || context == StackOutput || context == StepOutput || context == Output;
}

// Load, and, or: the code of a contact by context; 0 elsewhere.
int ContactCode(int context, int load, int series, int parallel) {
    switch (context) {
    case BlockStart:
        return load;
    case Series:
        return series;
    case Parallel:
        return parallel;
    default:
        return 0;
    }
}

Placement PlaceNode(int type, int context, int parentContext, const IlEmission& emission) {
    for (const ContactCodes& contact : Contacts) {
        if (contact.type != type)
            continue;
        if (const int code = ContactCode(context, contact.load, contact.series, contact.parallel))
            return {code};
        return Refused(IsRailSide(context) ? contact.railDetail : 0);
    }
    if (type >= FirstCompare && type <= LastCompare) {
        const int load = CompareLoadCodes[type - FirstCompare];
        if (const int code = ContactCode(context, load, load + 1, load + 2))
            return {code};
        return Refused();
    }
    if (type == OutputCoil) {
        if (context == Output || context == StepOutput)
            return {7};
        return Refused(context == Network || context == StackOutput || context == BlockStart ? LeftRailElement : 0);
    }
    if (type == Stl) {
        const bool opensStep =
            (context == BlockStart || context == Series) && parentContext == Network && emission.OpenBlockCount() == 0;
        return opensStep ? Placement{27} : Refused();
    }
    const auto single = std::find_if(std::begin(SingleContexts), std::end(SingleContexts),
                                     [type](const SingleContext& entry) { return entry.type == type; });
    if (single != std::end(SingleContexts))
        return context == single->context ? Placement{single->code} : Refused();
    if (type == NodeTypeId::EmptyWire)
        return {0, ShortCircuit};
    const CLadderNodeType* nodeType = emission.NodeType(type);
    if (!nodeType || nodeType->WireType != BoxWire)
        return {0, UnsupportedNode};
    return context == Output && type != 0 ? Placement{type} : Refused();
}

bool IsLoad(int type, int context) {
    const bool contact = type == NormallyOpen || type == NormallyClosed || type == RisingEdge || type == FallingEdge;
    return context == BlockStart && (contact || (type >= FirstCompare && type <= LastCompare));
}

// The first operand in the form the project shows it: how MC and MCR name the level they pair on.
QString LevelOf(const CLadderNode& node, const IlEmission& emission) {
    const CTextBox* first = node.GetOperands().GetHead();
    QString level = first ? first->GetText() : QString();
    CLadderNodeVerify().VerifyOperand(emission.Operands(), node.GetNodeTypeId(), 0, level);
    return level;
}

// Opens or closes the node's block; false after reporting a block closed that is not open.
bool PairBlocks(CLadderNode* node, IlEmission& emission) {
    CBuildHelper& pairing = emission.Pairing();
    switch (node->GetNodeTypeId()) {
    case Mc:
        pairing.McNodes().push_front(emission.PlaceOf(node));
        return true;
    case Mcr: {
        const QString level = LevelOf(*node, emission);
        auto& open = pairing.McNodes();
        const auto match = std::find_if(open.begin(), open.end(), [&](const CLocateInfoNode& entry) {
            return LevelOf(*entry.Node, emission) == level;
        });
        if (match == open.end()) {
            emission.Report(node, McrWithoutMc);
            return false;
        }
        open.erase(match);
        return true;
    }
    case Stl:
        if (!pairing.StlNodes().empty())
            pairing.StlNodes().pop_front();
        pairing.StlNodes().push_front(emission.PlaceOf(node));
        emission.SetStepLadder();
        return true;
    case Ret:
    case Next: {
        auto& open = node->GetNodeTypeId() == Ret ? pairing.StlNodes() : pairing.ForNodes();
        if (open.empty()) {
            emission.Report(node, node->GetNodeTypeId() == Ret ? RetWithoutStl : NextWithoutFor);
            return false;
        }
        open.pop_front();
        return true;
    }
    case For:
        pairing.ForNodes().push_front(emission.PlaceOf(node));
        return true;
    default:
        return true;
    }
}

} // namespace

bool CLadderNodeModel::EmitIL(CLadderNode* entity, CLadderNode*, int parentContext, int context, QStringList& lines,
                              IlEmission& emission) const {
    const int type = entity->GetNodeTypeId();
    const Placement placement = PlaceNode(type, context, parentContext, emission);
    if (placement.error == LogicError) {
        emission.ReportNode(entity, LogicError, placement.detail);
        return false;
    }
    if (placement.error != 0) {
        emission.Report(entity, placement.error);
        return false;
    }
    if (IsLoad(type, context))
        emission.OpenBlock();
    if (!PairBlocks(entity, emission))
        return false;
    QString line;
    if (!emission.InstructionName(placement.code, entity, line))
        return false;
    if (!entity->GetOperands().IsEmpty()) {
        line += u' ';
        if (!emission.AppendOperands(*entity, line)) {
            emission.ReportNode(entity, ParameterError);
            return false;
        }
    }
    lines.append(line);
    return true;
}

bool CUnknownNodeModel::EmitIL(CLadderNode* entity, CLadderNode*, int, int, QStringList&, IlEmission& emission) const {
    emission.Report(entity, UnsupportedNode);
    return false;
}
