#pragma once
#include <QString>

// Rung number i of a program of typical rungs in RungBuilder's text form, each six IL statements: blocks, output
// branches with the stack, function and timer boxes, compare contacts. The numbers vary with i.
QString TypicalRungText(int i);
