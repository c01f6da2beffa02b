#pragma once

// Where an entity of the branch tree stands while its IL is written; the position decides the instruction a
// contact starts with and whether an element may stand there at all.
namespace WireContext {
constexpr int None = 0;        // the root's parent context: it has no parent
constexpr int Network = 1;     // the whole network, the root of the branch tree
constexpr int StackOutput = 2; // an output branch after MPS, MRD or MPP: contacts continue with AND
constexpr int StepOutput = 3;  // an output branch after a step that opens a new block: contacts start with LD
constexpr int BlockStart = 4;  // the first element of a block: LD
constexpr int Series = 5;      // in series after something: AND
constexpr int Parallel = 6;    // in parallel to something before: OR
constexpr int Output = 7;      // connected to the right rail
} // namespace WireContext
