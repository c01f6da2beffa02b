#pragma once

class CLogicProgCollection;

// The storing checks of every network of the units (CNetwork::CheckStorable), run at once and spread over the
// processor's cores, as the project's writer runs them before it writes the units. Raises the refusal of the first
// network in storing order that fails, as storing it would. The caller's thread waits for the checks, so nothing
// changes the networks while they run.
void CheckUnitsStorable(const CLogicProgCollection& units);
