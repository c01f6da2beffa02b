#pragma once
#include "ladder/CSingleNetworkCommand.h"

// The deletion of one network: undo puts the snapshot back at its position, redo takes it out again.
class CCmdDeleteNetwork : public CSingleNetworkCommand {
public:
    CCmdDeleteNetwork();

    // A deleted last network is appended again and becomes the active one.
    void Undo(CLogicProg* unit) override;
    void Redo(CLogicProg* unit) override;
};
