#pragma once
#include <QString>
#include <optional>

// The project's compile-error locations (one per ">>Network" line of the ladder-to-IL stage) as the output
// window walks them; the layer that owns those records implements it.
class LocateRecordSource {
public:
    virtual ~LocateRecordSource() = default;

    virtual int GetCount() const = 0;
    // The name of the record's program unit; none when its unit or node is no longer in the project.
    virtual std::optional<QString> UnitName(int index) const = 0;
    // Opens the record's unit and selects the record's place in the unit's ladder view; false when no view
    // shows the unit.
    virtual bool OpenAndLocate(int index) = 0;
};
