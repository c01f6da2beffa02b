#pragma once
#include <cstdint>

class CQVCommTool;

// What the targets of the links' replies share.
namespace Fuzz {

// Every request the link object can make, in turn, whatever the replies.
void AskEverything(CQVCommTool& tool);
// A command frame a link accepted must be the frame the protocol builds from its station, code and payload.
void RequireRebuilds(const uint8_t* frame);

} // namespace Fuzz
