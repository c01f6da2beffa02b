/*
 * Walks the unit list in order, handing the visitor each unit's type, address label, name and
 * pointer. It stops with true at the first visit that answers true.
 */
#include "ladder/LogicProgUnitDirectory.h"

#include "ladder/CLogicProgCollection.h"

bool LogicProgUnitDirectory::VisitUnits(const std::function<bool(const Unit&)>& visit) const {
    for (const CLogicProg* unit : m_units.GetUnits()) {
        if (visit(Unit{unit->GetType(), unit->GetAddressLabel(), unit->GetName(), unit}))
            return true;
    }
    return false;
}
