#pragma once
#include <QString>

class CLadderNode;

// A branch tree in the rung text form of RungBuilder ("" for no tree), so a tree compares as a string.
QString BranchTreeText(const CLadderNode* root);
