/*
 * Tests CLogicProgCollection: finding the lowest free subroutine label from P0 to P127, and
 * looking up a unit exactly by label and type. They also cover sorting subroutines and interrupt
 * programs by the number in their labels, and streaming the collection as an object list. Units
 * are added through the fixture's Add, which gives each unit its label as its name, so Order lists
 * the labels in collection order.
 */
#include "UnitFixture.h"
#include "ladder/CLogicProgCollection.h"
#include "platform/MemFile.h"

using namespace Qt::StringLiterals;

namespace {

class LogicProgCollection : public UnitFixture {
protected:
    // Returns the pointer to the unit the collection now owns, so tests can compare lookups by
    // identity.
    CLogicProg* Add(int type, const QString& label) {
        auto unit = std::make_unique<CLogicProg>();
        unit->SetType(type);
        unit->SetAddressLabel(label);
        unit->SetName(label);
        return units.GetUnits().AddTail(std::move(unit));
    }
    QStringList Order() const {
        QStringList names;
        for (const CLogicProg* unit : units.GetUnits())
            names.append(unit->GetName());
        return names;
    }

    CLogicProgCollection units;
};

// Only subroutine labels count: P1 belongs to an interrupt program and is still free for
// subroutines, while asking for interrupt or main labels gives an empty string.
TEST_F(LogicProgCollection, NextFreeSubroutineLabelTakesTheLowestFreeNumber) {
    Add(CLogicProg::Subroutine, u"P0"_s);
    Add(CLogicProg::Subroutine, u"P2"_s);
    Add(CLogicProg::InterruptProgram, u"P1"_s);
    EXPECT_EQ(units.NextFreeSubroutineLabel(CLogicProg::Subroutine), u"P1"_s);
    EXPECT_EQ(units.NextFreeSubroutineLabel(CLogicProg::InterruptProgram), QString());
    EXPECT_EQ(units.NextFreeSubroutineLabel(CLogicProg::MainProgram), QString());
}

// Units are added from P127 down to P0, so index 5 holds P122; deleting it makes P122 the only
// free label and hence the lowest.
TEST_F(LogicProgCollection, NextFreeSubroutineLabelIsEmptyWhenAll128AreUsed) {
    for (int number = 127; number >= 0; --number)
        Add(CLogicProg::Subroutine, u"P%1"_s.arg(number));
    EXPECT_EQ(units.NextFreeSubroutineLabel(CLogicProg::Subroutine), QString());
    units.GetUnits().DeleteAt(units.GetUnits().FindIndex(5)); // P122
    EXPECT_EQ(units.NextFreeSubroutineLabel(CLogicProg::Subroutine), u"P122"_s);
}

// Lookup is case sensitive and needs the type to match; of the two P0 subroutines, the first one
// added is returned.
TEST_F(LogicProgCollection, FindUnitIsExactInLabelAndType) {
    CLogicProg* main = Add(CLogicProg::MainProgram, u"MAIN"_s);
    CLogicProg* p0 = Add(CLogicProg::Subroutine, u"P0"_s);
    Add(CLogicProg::Subroutine, u"P0"_s);
    CLogicProg* odd = Add(7, u"P5"_s);
    EXPECT_EQ(units.FindUnit(u"P0"_s, CLogicProg::Subroutine), p0);
    EXPECT_EQ(units.FindUnit(u"p0"_s, CLogicProg::Subroutine), nullptr);
    EXPECT_EQ(units.FindUnit(u"P0"_s, CLogicProg::InterruptProgram), nullptr);
    EXPECT_EQ(units.FindUnit(u"MAIN"_s, CLogicProg::MainProgram), main);
    EXPECT_EQ(units.FindUnit(u"main"_s, CLogicProg::MainProgram), nullptr);
    // A unit of an unknown type has no label.
    EXPECT_EQ(odd->GetAddressLabel(), QString());
    EXPECT_EQ(units.FindUnit(u"P5"_s, 7), nullptr);
}

// After sorting subroutines and then interrupts, MAIN comes first, then each type by number, e.g.
// P0, P2, P10. Labels that do not sort go last in their original order, e.g. Px, P01, a second P3,
// a bare P, another type's prefix, or a number past 2147483647 or below zero.
TEST_F(LogicProgCollection, SortUnitsOrdersByNumberAndEndsOnAnyLabel) {
    const struct {
        const char* name;
        std::vector<std::pair<int, QString>> units; // type, label (also the name)
        QStringList order;                          // after sorting 1, then 2
    } cases[] = {
        {"main first, then subroutines by number",
         {{0, u"MAIN"_s}, {1, u"P10"_s}, {1, u"P2"_s}, {1, u"P0"_s}},
         {u"MAIN"_s, u"P0"_s, u"P2"_s, u"P10"_s}},
        {"interrupts after subroutines",
         {{2, u"I3"_s}, {1, u"P1"_s}, {0, u"MAIN"_s}, {2, u"I0"_s}, {1, u"P0"_s}},
         {u"MAIN"_s, u"P0"_s, u"P1"_s, u"I0"_s, u"I3"_s}},
        {"odd labels and a duplicate go last in their order",
         {{1, u"Px"_s}, {1, u"P3"_s}, {1, u"P01"_s}, {0, u"MAIN"_s}, {1, u"P3"_s}, {1, u"P1"_s}, {1, u"P"_s}},
         {u"MAIN"_s, u"P1"_s, u"P3"_s, u"Px"_s, u"P01"_s, u"P3"_s, u"P"_s}},
        {"labels of the other prefix and out of range",
         {{2, u"P0"_s}, {2, u"I99999999999"_s}, {2, u"I2147483647"_s}, {2, u"I-1"_s}},
         {u"I2147483647"_s, u"P0"_s, u"I99999999999"_s, u"I-1"_s}},
        {"no units of the types", {{0, u"MAIN"_s}}, {u"MAIN"_s}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        units.GetUnits().RemoveAll();
        for (const auto& [type, label] : c.units)
            Add(type, label);
        units.SortUnits(CLogicProg::Subroutine);
        units.SortUnits(CLogicProg::InterruptProgram);
        EXPECT_EQ(Order(), c.order);
    }
}

// The stored prefix is the list header the test expects. Reading back with a fresh collection must
// give both units, with P0 keeping the four networks InitNew gave it.
TEST_F(LogicProgCollection, StreamIsAnObjectListOfUnits) {
    Add(CLogicProg::MainProgram, u"MAIN"_s)->InitNew();
    Add(CLogicProg::Subroutine, u"P0"_s)->InitNew();
    CMemFile file;
    CArchive out(file, CArchive::store);
    units.Serialize(out);
    out.Close();
    EXPECT_TRUE(file.data().startsWith(QByteArray::fromHex("0200ffff00000a00434c6f67696350726f67")));

    CLogicProgCollection read;
    // The same memory file is rewound and read through a new load archive.
    file.SeekToBegin();
    CArchive in(file, CArchive::load);
    read.Serialize(in);
    ASSERT_EQ(read.GetUnits().GetCount(), 2);
    EXPECT_EQ(read.GetUnits().GetAt(1)->GetAddressLabel(), u"P0"_s);
    EXPECT_EQ(read.GetUnits().GetAt(1)->GetNetworkCount(), 4);
}

} // namespace
