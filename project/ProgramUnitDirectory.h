#pragma once
#include <QString>
#include <cstdint>
#include <functional>

// The program units as operand texts see them: a subroutine is named in an operand by its label ("P" and its
// number) or by its name. The ladder layer, which holds the units, implements it.
class ProgramUnitDirectory {
public:
    static constexpr int32_t kSubroutineUnit = 1;

    struct Unit {
        int32_t type = 0; // kSubroutineUnit for subroutines
        QString label;
        QString name;
        // Which unit it is, compared while the unit lives; null for none.
        const void* key = nullptr;
    };

    virtual ~ProgramUnitDirectory() = default;

    // Calls `visit` with each unit in unit order until it returns true; true when one did.
    virtual bool VisitUnits(const std::function<bool(const Unit&)>& visit) const = 0;
};
