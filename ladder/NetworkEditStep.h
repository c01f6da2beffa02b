#pragma once

class CLogicProg;
class CNetwork;
class CVisualEntity;

// The network that holds the entity (a network, or anything inside one), or null.
CNetwork* NetworkOf(CVisualEntity* entity);
// The program unit whose history takes the steps of that network; null when the network is in none.
CLogicProg* StepUnitOf(CVisualEntity* entity);

// Records undo step `nameId` (a string id) for the network that holds the entity, with a snapshot taken now:
// added to its unit's history, the redo list cleared, the project marked modified and the network marked for
// layout. False, with nothing recorded, when the entity lies in no network of a program unit.
bool RecordNetworkStep(CVisualEntity* entity, int nameId);
