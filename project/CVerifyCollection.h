#pragma once
#include "platform/Object.h"
#include "project/CLadderNodeVerify.h"

// The project document's holder of the operand verifier.
class CVerifyCollection : public CObject {
public:
    CLadderNodeVerify LadderNodeVerify;
};
