#pragma once
#include "ladder/CSingleNetworkCommand.h"

// The insertion of one network, with the new network as snapshot: undo takes it out, redo inserts it again.
class CCmdInsertNetwork : public CSingleNetworkCommand {
public:
    CCmdInsertNetwork();

    void Undo(CLogicProg* unit) override;
    // Does nothing when the recorded position no longer exists.
    void Redo(CLogicProg* unit) override;
};
