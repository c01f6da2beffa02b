#pragma once
#include "ladder/NetworkRef.h"

#include <QString>
#include <utility>
#include <vector>

class CLogicProgCollection;

// The open project's networks as they stood when a copy of the project was taken, unit by unit and network by
// network in list order: what a build of the copy reports by unit name and network number leads back to the
// network itself, wherever later edits have moved it. It holds no pointer that can dangle.
class NetworksAtCopy {
public:
    NetworksAtCopy() = default;
    static NetworksAtCopy Of(const CLogicProgCollection& units);

    // The network that stood at 1-based `number` in the first unit of that name; an empty reference when there
    // was none.
    NetworkRef Find(const QString& unit, int number) const;

private:
    std::vector<std::pair<QString, std::vector<NetworkRef>>> m_units;
};
