#pragma once
#include "project/ProgramUnitDirectory.h"

class CLogicProgCollection;

// The program units of a unit list as operand texts name them: each unit's type, address label and name, read
// from the list at every visit, so renamed, added and deleted units count at once.
class LogicProgUnitDirectory : public ProgramUnitDirectory {
public:
    explicit LogicProgUnitDirectory(const CLogicProgCollection& units) : m_units(units) {}

    bool VisitUnits(const std::function<bool(const Unit&)>& visit) const override;

private:
    const CLogicProgCollection& m_units;
};
