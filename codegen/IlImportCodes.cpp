/*
 * Maps IL instruction codes to ladder node types and rung roles in three ranges: basic codes 1 to
 * 41 by table, compare codes 42 to 95 in groups of three, and codes above 200, which give their
 * own number as node type. NodeFromInstCode joins these lookups and creates an element only when
 * the code has a node type.
 */
#include "codegen/IlImportCodes.h"

#include "ladder/CLadderNode.h"
#include "ladder/LadderNodeTypes.h"

#include <array>

namespace IlImportCodes {

namespace {

constexpr int kLastBasicCode = 41;
constexpr int kFirstCompareCode = 42;
constexpr int kLastImportableCompare = 77;
constexpr int kLastCompareCode = 95;
constexpr int kLastBuiltInCode = 200;

// Codes 1 to 41; the stack instructions 22 to 26 have no element.
constexpr std::array<int, kLastBasicCode + 1> kBasicNodeTypes{
    0,  1, 2, 1, 2, 1, 2,  3,  4,  5,  4,  5,  4,  5,  6,  7,  8,  9,  10, 11, 12,
    13, 0, 0, 0, 0, 0, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28,
};

// One node type per group of three compare codes (load, and, or form), from code 42 on.
constexpr std::array<int, 18> kCompareNodeTypes{29, 31, 37, 39, 33, 35, 30, 32, 38, 40, 34, 36, 41, 42, 45, 46, 43, 44};

// Only codes 1 to 41 reach this; the listed codes open a rung item, four join as parallel paths,
// the stack and step codes have roles of their own, and every other code joins in series.
RungRole BasicRole(int code) {
    switch (code) {
    case 1:
    case 2:
    case 8:
    case 9:
    case 28:
    case 29:
    case 34:
    case 35:
    case 38:
    case 39:
        return RungRole::Start;
    case 5:
    case 6:
    case 12:
    case 13:
        return RungRole::Parallel;
    case kAnb:
        return RungRole::BlockAnd;
    case 23:
        return RungRole::BlockOr;
    case kMps:
        return RungRole::BranchPush;
    case kMrd:
        return RungRole::BranchRead;
    case kMpp:
        return RungRole::BranchPop;
    case kStl:
        return RungRole::Stl;
    default:
        return RungRole::Series;
    }
}

} // namespace

int NodeTypeOfCode(int code) {
    if (code >= 1 && code <= kLastBasicCode)
        return kBasicNodeTypes[size_t(code)];
    if (code >= kFirstCompareCode && code <= kLastCompareCode)
        return kCompareNodeTypes[size_t((code - kFirstCompareCode) / 3)];
    // Codes 96 to 200, 0 and negative codes have no node type.
    return code > kLastBuiltInCode ? code : 0;
}

RungRole RoleOfCode(int code) {
    if (code >= 1 && code <= kLastBasicCode)
        return BasicRole(code);
    // Compare codes 78 to 95 have node types yet no role, so the import rejects them.
    if (code >= kFirstCompareCode && code <= kLastImportableCompare) {
        constexpr std::array<RungRole, 3> kForms{RungRole::Start, RungRole::Series, RungRole::Parallel};
        // The position within the group picks the form: code 47 gives (47 - 42) % 3 = 2, so
        // Parallel.
        return kForms[size_t((code - kFirstCompareCode) % 3)];
    }
    return code > kLastBuiltInCode ? RungRole::Series : RungRole::None;
}

std::unique_ptr<CLadderNode> NodeFromInstCode(int code) {
    const int nodeType = NodeTypeOfCode(code);
    // The tables never check a code above 200, so its number must be looked up among the model's
    // node types.
    if (nodeType == 0 || (code > kLastBuiltInCode && !FindLadderNodeType(nodeType)))
        return nullptr;
    auto node = std::make_unique<CLadderNode>(nodeType);
    node->Init();
    return node;
}

} // namespace IlImportCodes
