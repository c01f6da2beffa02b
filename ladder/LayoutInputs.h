#pragma once
#include <QtGlobal>
#include <cstddef>

// What the layout of a program unit reads besides the unit itself: the editor's display mode and flags, the
// symbols, the program units that operands name, the device model whose catalogs check the operands, and whether
// monitoring makes room for values. A unit laid out under other inputs than the current ones is laid out anew, so
// no command that changes one of them has to say so.
struct LayoutInputs {
    qint32 displayMode = 0;
    qint32 displayFlags = 0;
    quint64 symbolChanges = 0;
    size_t programUnits = 0; // a digest of the units' types, labels and names
    qint32 deviceModel = 0;
    bool monitoring = false;

    bool operator==(const LayoutInputs&) const = default;

    // The inputs of the installed project document now; the defaults without one.
    static LayoutInputs Current();
};
