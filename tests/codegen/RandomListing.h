#pragma once
#include <QString>
#include <cstdint>

// Random IL listings in the instruction set of IlImportProject, one statement per line. Two in three are rungs as
// a ladder writes them (nested blocks, outputs between contacts, paths of the branch stack, steps, subroutines and
// interrupt programs); the others are loose statements that mostly follow the stack discipline, some where
// nothing fits, so imports that succeed and imports that fail are both common. The same seed gives the same
// text on every machine.
namespace RandomListing {

QString Generate(uint32_t seed, int statements);

} // namespace RandomListing
