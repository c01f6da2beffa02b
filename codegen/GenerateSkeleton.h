#pragma once
#include <QString>

class CUserInst;

// The C skeleton of a user instruction: its entry function "MacroEntry" with one variable per parameter, a
// read line for each input, the "if(en)" block and a write line for each output. Lines end with LF; the
// comments come from the resource library.
QString GenerateSkeleton(const CUserInst& inst);
