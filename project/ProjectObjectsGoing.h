#pragma once
#include <cstdint>

// The notice that objects are about to leave the project, sent while they still live: every window, grid and
// index that shows or refers to any of them closes, empties or lets go of it before it is freed. The object is
// named for comparison only, never read through this notice.
struct ProjectObjectsGoing {
    enum class What {
        // Every program unit, C file, user instruction and watch table row: the project closes or is replaced.
        Content,
        // The current model's catalogs (address, node and instruction types), which are read again.
        Catalogs,
        // One program unit with its networks; `object` is the CLogicProg.
        ProgramUnit,
        // One user C file; `object` is the CCodeProg.
        CodeFile,
        // One user instruction with every node of its type; `object` is the CUserInst, `nodeTypeId` its id.
        UserInst,
        // The nodes of type `nodeTypeId`, or their operand boxes, in every program unit.
        LadderNodes,
    };

    What what;
    const void* object = nullptr;
    int32_t nodeTypeId = 0;

    // Whether ladder nodes, or what refers to them (the cross-reference index, error places), go with it.
    bool TakesLadderNodes() const { return what != What::Catalogs && what != What::CodeFile; }
};
