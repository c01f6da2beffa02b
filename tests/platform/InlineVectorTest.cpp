/*
 * Checks InlineVector<int*, 2>, whose size is that of two pointers, against std::vector. Scripted
 * edit steps run on both vectors, and their contents are compared after every step. Elements are
 * addresses in pool: At turns a position into a pointer and Contents turns pointers back into
 * positions, so results read as small integers. After each script the test also checks copying,
 * moving, self-assignment and assigning from the vector's own range. A separate test checks the
 * size and how reserve and clear handle the heap block.
 */
#include "platform/InlineVector.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

// The elements are pointers into a pool; the tests speak of them by their position there.
int pool[128];
using Small = InlineVector<int*, 2>;

// Positions must stay below 128, the pool's length; the scripts use at most 99, and ranges reach
// value + 2, for example 42 for 40.
int* At(int value) {
    return &pool[value];
}

enum class Op { PushBack, Insert, InsertRange, Erase, EraseRange, RemoveValue, Clear, AssignList };

// at is an offset from begin() for Insert, InsertRange, Erase and EraseRange; value is a pool
// position. Steps that do not use a field leave it 0.
struct Step {
    Op op;
    int at = 0;
    int value = 0;
};

struct EditCase {
    const char* name;
    std::vector<Step> steps;
};

void PrintTo(const EditCase& c, std::ostream* out) {
    *out << c.name;
}

// The same step on the vector under test and on std::vector.
template <class Vector> void Apply(Vector& v, const Step& step) {
    // Three consecutive positions, so InsertRange with value 20 inserts 20, 21, 22.
    int* const range[] = {At(step.value), At(step.value + 1), At(step.value + 2)};
    switch (step.op) {
    case Op::PushBack:
        v.push_back(At(step.value));
        break;
    case Op::Insert:
        v.insert(v.begin() + step.at, At(step.value));
        break;
    case Op::InsertRange:
        v.insert(v.begin() + step.at, std::begin(range), std::end(range));
        break;
    case Op::Erase:
        v.erase(v.begin() + step.at);
        break;
    case Op::EraseRange:
        // Removes two elements from at, so every script keeps at + 2 within the size.
        v.erase(v.begin() + step.at, v.begin() + step.at + 2);
        break;
    case Op::RemoveValue:
        // The erase-remove form drops every copy: 1, 2, 1, 3 without 1 gives 2, 3.
        v.erase(std::remove(v.begin(), v.end(), At(step.value)), v.end());
        break;
    case Op::Clear:
        v.clear();
        break;
    case Op::AssignList:
        // Replaces everything with two copies of one pointer, so five elements shrink to two,
        // which fit in place.
        v = {At(step.value), At(step.value)};
        break;
    }
}

// Subtracting pool from each pointer gives back the position that At took.
template <class Vector> std::vector<int> Contents(const Vector& v) {
    std::vector<int> values;
    for (const int* element : v)
        values.push_back(int(element - pool));
    return values;
}

// Pushes(3) pushes positions 1, 2, 3, with at left 0.
std::vector<Step> Pushes(int count) {
    std::vector<Step> steps;
    for (int i = 1; i <= count; ++i)
        steps.push_back({Op::PushBack, 0, i});
    return steps;
}

std::vector<Step> Then(std::vector<Step> first, std::initializer_list<Step> more) {
    first.insert(first.end(), more);
    return first;
}

class InlineVectorEditTest : public testing::TestWithParam<EditCase> {};

} // namespace

TEST_P(InlineVectorEditTest, FollowsStdVectorAndCopiesAndMovesItsElements) {
    Small small;
    std::vector<int*> reference;
    for (const Step& step : GetParam().steps) {
        Apply(small, step);
        Apply(reference, step);
        ASSERT_EQ(Contents(small), Contents(reference));
        // After any erasing step, capacity 2 must go with a size of at most two: shrinking into
        // the slots gives the block back, while more than two elements keep it.
        const bool erases =
            step.op == Op::Erase || step.op == Op::EraseRange || step.op == Op::RemoveValue || step.op == Op::Clear;
        if (erases) {
            EXPECT_EQ(small.capacity() == 2, small.size() <= 2) << "erasing down to two elements frees the block";
        }
    }
    ASSERT_EQ(small.size(), reference.size());
    EXPECT_EQ(small.empty(), reference.empty());
    if (!reference.empty()) {
        EXPECT_EQ(small.front(), reference.front());
        EXPECT_EQ(small.back(), reference.back());
        EXPECT_EQ(small[small.size() - 1], reference.back());
    }

    // The copy is changed afterwards, and the original must stay equal to the reference.
    Small copy(small);
    EXPECT_EQ(copy, small);
    copy.push_back(At(99));
    EXPECT_EQ(Contents(small), Contents(reference)) << "a copy has elements of its own";
    Small moved(std::move(copy));
    EXPECT_EQ(moved.back(), At(99));
    EXPECT_TRUE(copy.empty());
    copy.push_back(At(7));
    EXPECT_EQ(Contents(copy), std::vector<int>{7}) << "a moved-from vector takes new elements";
    moved = small;
    EXPECT_EQ(moved, small);
    moved = Small(small.begin(), small.end());
    EXPECT_EQ(moved, small);
    // Assigning through the alias makes the source the same object as the target.
    Small& alias = moved;
    moved = alias;
    EXPECT_EQ(moved, small) << "assigning a vector to itself keeps it";
    moved = std::move(alias);
    EXPECT_EQ(moved, small);
    if (!reference.empty()) {
        // The source range lies inside the target itself, with the first element skipped.
        moved.assign(moved.begin() + 1, moved.end());
        EXPECT_EQ(Contents(moved), Contents(std::vector<int*>(reference.begin() + 1, reference.end())))
            << "a vector takes a range of its own";
    }
}

// The test name shown is the case's name. Example, to_the_heap_and_back_by_erasing: 1, 2, 3 lie on
// the heap; erasing at 1 gives 1, 3; inserting 8 at 1 gives 1, 8, 3; erasing two from 0 leaves 3;
// the last erase leaves the vector empty.
INSTANTIATE_TEST_SUITE_P(
    Scripts, InlineVectorEditTest,
    testing::Values(EditCase{"empty", {}}, EditCase{"one", Pushes(1)}, EditCase{"in_place", Pushes(2)},
                    EditCase{"three", Pushes(3)}, EditCase{"past_in_place", Pushes(9)},
                    EditCase{"insert_front_and_middle_in_place",
                             {{Op::PushBack, 0, 1}, {Op::Insert, 0, 2}, {Op::Erase, 1}, {Op::Insert, 1, 3}}},
                    EditCase{"to_the_heap_and_back_by_erasing",
                             Then(Pushes(3), {{Op::Erase, 1}, {Op::Insert, 1, 8}, {Op::EraseRange, 0}, {Op::Erase, 0}})},
                    EditCase{"insert_front_middle_end",
                             Then(Pushes(2), {{Op::Insert, 0, 10}, {Op::Insert, 2, 11}, {Op::Insert, 4, 12}})},
                    EditCase{"insert_range", Then(Pushes(3), {{Op::InsertRange, 1, 20}, {Op::InsertRange, 0, 30}})},
                    EditCase{"insert_range_into_empty", {{Op::InsertRange, 0, 40}}},
                    EditCase{"erase", Then(Pushes(5), {{Op::Erase, 0}, {Op::Erase, 3}, {Op::EraseRange, 1}})},
                    EditCase{"remove_every_copy",
                             {{Op::PushBack, 0, 1}, {Op::PushBack, 0, 2}, {Op::PushBack, 0, 1},
                              {Op::PushBack, 0, 3}, {Op::RemoveValue, 0, 1}}},
                    EditCase{"clear_and_refill", Then(Pushes(4), {{Op::Clear}, {Op::PushBack, 0, 5}})},
                    EditCase{"assign_a_list", Then(Pushes(5), {{Op::AssignList, 0, 6}, {Op::Insert, 1, 7}})}),
    [](const testing::TestParamInfo<EditCase>& info) { return std::string(info.param.name); });

TEST(InlineVectorTest, TakesNoMoreRoomThanItsSlots) {
    // Checked at compile time: the vector adds no size field beyond its two slots.
    static_assert(sizeof(InlineVector<int*, 2>) == 2 * sizeof(int*));
    Small onHeap{At(1), At(2), At(3)};
    onHeap.reserve(40);
    EXPECT_GE(onHeap.capacity(), 40u);
    EXPECT_EQ(Contents(onHeap), (std::vector<int>{1, 2, 3}));
    onHeap.clear();
    // Capacity 2 means the elements are held in place again.
    EXPECT_EQ(onHeap.capacity(), 2u) << "clearing frees the block";
    onHeap.reserve(5);
    // reserve(5) on an empty vector may take a block, so only emptiness is checked, then one push.
    EXPECT_TRUE(onHeap.empty()) << "an empty vector may hold a block";
    onHeap.push_back(At(4));
    EXPECT_EQ(Contents(onHeap), std::vector<int>{4});
}
