#pragma once
#include "project/ProgramUnitDirectory.h"

#include <vector>

// Program units as a plain list, for operand tests before any ladder program exists.
class FakeProgramUnits : public ProgramUnitDirectory {
public:
    explicit FakeProgramUnits(std::vector<Unit> units) : m_units(std::move(units)) {}

    bool VisitUnits(const std::function<bool(const Unit&)>& visit) const override {
        for (const Unit& unit : m_units) {
            if (visit(unit))
                return true;
        }
        return false;
    }

private:
    std::vector<Unit> m_units;
};
