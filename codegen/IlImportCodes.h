#pragma once
#include <memory>

class CLadderNode;

// What the IL import makes of an instruction code (the instruction type's ID): the ladder element it
// creates and the element's role in the rung it builds.
namespace IlImportCodes {

enum class RungRole {
    None,       // not importable (codes 78 to 200, and codes no instruction has)
    Start,      // opens a new rung item
    Series,     // joins the newest item in series
    Parallel,   // joins the newest item as a parallel path
    Stl,        // a step; consecutive steps stand in series
    BlockAnd,   // ANB
    BlockOr,    // ORB
    BranchPush, // MPS
    BranchRead, // MRD
    BranchPop,  // MPP
};

constexpr int kNop = 21;
constexpr int kAnb = 22;
constexpr int kMps = 24;
constexpr int kMrd = 25;
constexpr int kMpp = 26;
constexpr int kStl = 27;

// The node type of the code's element: codes 1 to 95 by table, a code above 200 its own number; 0 for none
// (the stack instructions 22 to 26 and codes without an entry).
int NodeTypeOfCode(int code);
RungRole RoleOfCode(int code);

// A new, initialised element of the code's node type; null when the code has none, or for a code above 200
// whose node type the project's model lacks.
std::unique_ptr<CLadderNode> NodeFromInstCode(int code);

} // namespace IlImportCodes
