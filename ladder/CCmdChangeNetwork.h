#pragma once
#include "ladder/CSingleNetworkCommand.h"

// A change inside one network. Undo and redo are the same exchange: the network at the recorded position and
// the snapshot swap places, so the command always holds the state that is not shown.
class CCmdChangeNetwork : public CSingleNetworkCommand {
public:
    using CSingleNetworkCommand::CSingleNetworkCommand;

    void Undo(CLogicProg* unit) override { Swap(unit); }
    void Redo(CLogicProg* unit) override { Swap(unit); }

private:
    void Swap(CLogicProg* unit);
};
