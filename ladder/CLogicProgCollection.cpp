/*
 * Keeps the project's program units in one object list and answers queries over it: finding a unit
 * by type and address label, offering the first free subroutine label, and reordering subroutines
 * or interrupt programs by the number in their labels. Sorting takes every unit of one type out of
 * the list and appends them again, so the units of other types keep their relative order ahead of
 * them. The two node-type operations pass a user instruction change down to the units and then
 * drop undo and redo history, whose snapshots still hold the old operands or nodes.
 */
#include "ladder/CLogicProgCollection.h"

#include <limits>
#include <map>
#include <optional>
#include <vector>

IMPLEMENT_SERIAL_CLASS(CLogicProgCollection, CObject, 0)

namespace {

// Subroutine labels run from "P0" to "P127", so NextFreeSubroutineLabel tries at most 128 numbers.
constexpr int kSubroutineLabels = 128;

// The number of a label formed as the prefix and "%d" of a number from 0 on; none for any other label.
std::optional<int> LabelNumber(const QString& label, QChar prefix) {
    // At least one digit must follow the prefix: "P" alone, or a label with another first letter,
    // has no number.
    if (label.size() < 2 || label.front() != prefix)
        return std::nullopt;
    const QStringView digits = QStringView(label).mid(1);
    // Leading zeros are refused so that each number has one spelling: "P07" has no number, while
    // "P0" is 0.
    if (digits.size() > 1 && digits.front() == u'0')
        return std::nullopt;
    // The sum is kept in 64 bits so a value above int's maximum is caught before it could wrap;
    // "P2147483648" fails at its last digit.
    qint64 number = 0;
    for (const QChar digit : digits) {
        if (digit < u'0' || digit > u'9')
            return std::nullopt;
        number = number * 10 + (digit.unicode() - u'0');
        if (number > std::numeric_limits<int>::max())
            return std::nullopt;
    }
    return int(number);
}

} // namespace

void CLogicProgCollection::Serialize(CArchive& ar) {
    m_units.Serialize(ar);
}

// Linear scan over all units with an exact QString comparison of the label.
CLogicProg* CLogicProgCollection::FindUnit(const QString& label, int unitType) const {
    for (CLogicProg* unit : m_units) {
        if (unit->GetType() == unitType && unit->GetAddressLabel() == label)
            return unit;
    }
    return nullptr;
}

QString CLogicProgCollection::NextFreeSubroutineLabel(int unitType) const {
    if (unitType != CLogicProg::Subroutine)
        return QString();
    // Each candidate label costs one full FindUnit scan, so a crowded list can take up to 128
    // scans.
    for (int number = 0; number < kSubroutineLabels; ++number) {
        const QString label = QStringLiteral("P%1").arg(number);
        if (!FindUnit(label, CLogicProg::Subroutine))
            return label;
    }
    return QString();
}

void CLogicProgCollection::SortUnits(int unitType) {
    if (unitType != CLogicProg::Subroutine && unitType != CLogicProg::InterruptProgram)
        return;
    const QChar prefix = unitType == CLogicProg::Subroutine ? u'P' : u'I';
    // The map's keys keep the placed units in ascending order; a later unit with a number already
    // placed goes to unplaced, so the first one keeps its place.
    std::map<int, std::unique_ptr<CLogicProg>> placed;
    std::vector<std::unique_ptr<CLogicProg>> unplaced;
    for (auto position = m_units.begin(); position != m_units.end();) {
        CLogicProg* unit = *position;
        if (unit->GetType() != unitType) {
            ++position;
            continue;
        }
        const std::optional<int> number = LabelNumber(unit->GetAddressLabel(), prefix);
        // The successor is fetched before TakeAt removes the current element, so the loop can
        // continue from it.
        auto next = std::next(position);
        std::unique_ptr<CLogicProg> taken = m_units.TakeAt(position);
        if (number && !placed.contains(*number))
            placed.emplace(*number, std::move(taken));
        else
            unplaced.push_back(std::move(taken));
        position = next;
    }
    // For example, subroutines labelled "P3", "Sub", "P1", "P3" end up after all other units as
    // "P1", "P3", "Sub", "P3".
    for (auto& [number, unit] : placed)
        m_units.AddTail(std::move(unit));
    for (std::unique_ptr<CLogicProg>& unit : unplaced)
        m_units.AddTail(std::move(unit));
}

bool CLogicProgCollection::RefreshNodesOfType(int nodeTypeId) {
    for (CLogicProg* unit : m_units) {
        unit->RefreshNodesOfType(nodeTypeId);
        // History is dropped in every unit, whether or not it held nodes of the type; the result
        // is always true.
        unit->GetCommandManager().ClearUndo();
        unit->GetCommandManager().ClearRedo();
    }
    return true;
}

void CLogicProgCollection::RemoveNodesOfType(int nodeTypeId) {
    for (CLogicProg* unit : m_units) {
        // Only units that actually lost elements drop their history.
        if (unit->RemoveNodesOfType(nodeTypeId)) {
            unit->GetCommandManager().ClearUndo();
            unit->GetCommandManager().ClearRedo();
        }
    }
}
