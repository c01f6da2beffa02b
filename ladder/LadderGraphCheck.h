#pragma once

class CLadderDiagram;

// Checks a diagram's graph as read from a file, the clipboard or an undo snapshot, then leaves its branch tree to
// be derived when first asked for (CLadderDiagram::DeferBranchTree):
// the rails end the rung on either side; the neighbour lists agree with each other; every element has exactly
// one junction on each side and every junction neighbours on both; the walk from the left rail reaches every
// node; and the reduction ends in one entry (none for an empty rung). Link nodes left by a layout, which have no
// neighbours, take no part. A graph that fails raises CArchiveException (cause BadIndex) before any of it is used.
void CheckLadderGraph(CLadderDiagram& diagram);

// The same checks on a diagram about to be stored, so that nothing is written that its reader would refuse; the
// diagram and its branch tree stay as they are. A graph that fails raises CArchiveException (cause Refused).
void CheckLadderGraphBeforeStore(CLadderDiagram& diagram);
