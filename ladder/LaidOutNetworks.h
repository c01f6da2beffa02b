#pragma once
#include "ladder/LayoutInputs.h"
#include "platform/Geometry.h"

#include <QtGlobal>
#include <algorithm>
#include <vector>

class CNetwork;

// What the layout of a unit knows of its networks. The first layout sizes the unit: every network gets its height
// (the unit's sequence keeps each network's extent) and so its place, before any is laid out whole. A network is
// laid out whole when it comes into sight or is asked for, and every network whose layout is of an older
// generation (the layout of the whole unit changed since, or the network is new) is laid out again a few at a
// time while the view is idle. Only the networks held keep the layout of their parts; the others keep their extent
// alone. Networks marked since the last pass are laid out again at the next; networks inserted are marked. The
// networks start at the origin, below the unit's title. The inputs kept are those the layout read last.
class LaidOutNetworks {
public:
    // No network is sized: the unit's networks were read anew, or none is left.
    void Reset();
    bool IsSized() const { return m_sized; }
    // Each of the `count` networks has its height now, none its layout.
    void Sized(qsizetype count);
    // The layout of the whole unit changed: each of the `count` networks is laid out again, at a new generation.
    void NextGeneration(qsizetype count);
    quint32 Generation() const { return m_generation; }
    // A network's layout became of this generation (`toThis` false: of another one, as when a network laid out at
    // this generation gets the extent of one never laid out).
    void GenerationChanged(bool toThis);
    // How many networks have a layout of an older generation.
    qsizetype OlderCount() const { return m_older; }
    // Every network is sized and laid out at this generation, and none is marked.
    bool IsWhole() const { return m_sized && m_older == 0 && m_marked.empty(); }

    // A network came into the list; once the unit is sized it joins it marked, with a layout of no generation.
    void Inserted(CNetwork& network);
    // A network left the list; `older`: its layout was of an older generation.
    void Removed(const CNetwork& network, bool older);
    // The network was marked for layout.
    void Marked(CNetwork& network);
    // The marked networks, each once, the list of marks emptied.
    std::vector<CNetwork*> TakeMarked();
    bool HasMarked() const { return !m_marked.empty(); }

    // The networks that keep the layout of their parts (each once, in no order).
    const std::vector<CNetwork*>& Held() const { return m_held; }
    void Hold(CNetwork& network);
    void Release(const CNetwork& network);

    // Where the idle layout goes on from.
    qsizetype IdleCursor() const { return m_idleCursor; }
    void SetIdleCursor(qsizetype index) { m_idleCursor = index; }

    // Where the first network starts, in the unit's own coordinates (below its title, which starts at 0).
    const CPoint& Origin() const { return m_origin; }
    void SetOrigin(const CPoint& origin) { m_origin = origin; }

    // The unit is placed in document coordinates moved up by the shift, which a view sets so that what it shows
    // has coordinates an int holds however tall the unit is; 0 for any unit of less than a billion pixels.
    qint64 Shift() const { return m_shift; }
    void SetShift(qint64 shift) { m_shift = shift; }
    // The document y of a height of the unit; a height farther than kPinned from the shift (far out of any sight)
    // is pinned there.
    static constexpr qint64 kPinned = qint64(3) << 29;
    int ToDocument(qint64 unitY) const { return int(std::clamp(unitY - m_shift, -kPinned, kPinned)); }
    qint64 ToUnit(int documentY) const { return documentY + m_shift; }
    // Whether a span of the unit from `unitTop` gets its own document coordinates, pinned nowhere.
    bool Places(qint64 unitTop, int height) const {
        return unitTop - m_shift >= -kPinned && unitTop - m_shift + height <= kPinned;
    }
    // How far below the first network's top a document y falls.
    qint64 OffsetAt(int documentY) const { return ToUnit(documentY) - m_origin.y; }

    // What the networks were laid out under.
    const LayoutInputs& Inputs() const { return m_inputs; }
    void SetInputs(const LayoutInputs& inputs) { m_inputs = inputs; }

private:
    bool m_sized = false;
    quint32 m_generation = 1;
    qsizetype m_older = 0;
    std::vector<CNetwork*> m_marked;
    std::vector<CNetwork*> m_held;
    qsizetype m_idleCursor = 0;
    CPoint m_origin;
    qint64 m_shift = 0;
    LayoutInputs m_inputs;
};
