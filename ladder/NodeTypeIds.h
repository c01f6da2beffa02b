#pragma once

// Node type ids shared by the models, the node graph and the IL emission. Ids below 999 are the node types of
// the device model's table (built-in instructions 1 to 46); 999 to 2000 are structural nodes; 2001 to 2998
// are user instructions.
namespace NodeTypeId {
constexpr int StructuralBandFirst = 999; // a band limit only: no node has it
constexpr int Junction = 1000;
constexpr int LinkNode = 1001; // created and removed by the layout of parallel branches
constexpr int EmptyWire = 1002;
constexpr int LeftRail = 1003;
constexpr int RightRail = 1004;
constexpr int SeriesBranch = 1005;
constexpr int ParallelBranch = 1006;
constexpr int StructuralBandLast = 2000;
constexpr int UserInstructionFirst = 2001;
constexpr int UserInstructionLast = 2998;

constexpr bool IsInstruction(int id) {
    return id < StructuralBandFirst || id > StructuralBandLast;
}

constexpr bool IsUserInstruction(int id) {
    return id >= UserInstructionFirst && id <= UserInstructionLast;
}
} // namespace NodeTypeId
