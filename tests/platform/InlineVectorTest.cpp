#include "platform/InlineVector.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

using Small = InlineVector<int, 2>;

enum class Op { PushBack, Insert, InsertRange, Erase, EraseRange, RemoveValue, Clear, AssignList };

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
    const int range[] = {step.value, step.value + 1, step.value + 2};
    switch (step.op) {
    case Op::PushBack:
        v.push_back(step.value);
        break;
    case Op::Insert:
        v.insert(v.begin() + step.at, step.value);
        break;
    case Op::InsertRange:
        v.insert(v.begin() + step.at, std::begin(range), std::end(range));
        break;
    case Op::Erase:
        v.erase(v.begin() + step.at);
        break;
    case Op::EraseRange:
        v.erase(v.begin() + step.at, v.begin() + step.at + 2);
        break;
    case Op::RemoveValue:
        v.erase(std::remove(v.begin(), v.end(), step.value), v.end());
        break;
    case Op::Clear:
        v.clear();
        break;
    case Op::AssignList:
        v = {step.value, step.value};
        break;
    }
}

std::vector<int> Contents(const Small& v) {
    return std::vector<int>(v.begin(), v.end());
}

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
    std::vector<int> expected;
    for (const Step& step : GetParam().steps) {
        Apply(small, step);
        Apply(expected, step);
        ASSERT_EQ(Contents(small), expected);
    }
    ASSERT_EQ(small.size(), expected.size());
    EXPECT_EQ(small.empty(), expected.empty());
    if (!expected.empty()) {
        EXPECT_EQ(small.front(), expected.front());
        EXPECT_EQ(small.back(), expected.back());
        EXPECT_EQ(small[small.size() - 1], expected.back());
    }

    Small copy(small);
    EXPECT_EQ(copy, small);
    copy.push_back(99);
    EXPECT_EQ(Contents(small), expected) << "a copy has elements of its own";
    Small moved(std::move(copy));
    EXPECT_EQ(moved.back(), 99);
    EXPECT_TRUE(copy.empty());
    copy.push_back(7);
    EXPECT_EQ(Contents(copy), std::vector<int>{7}) << "a moved-from vector takes new elements";
    moved = small;
    EXPECT_EQ(moved, small);
    moved = Small(small.begin(), small.end());
    EXPECT_EQ(moved, small);
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, InlineVectorEditTest,
    testing::Values(EditCase{"empty", {}}, EditCase{"in_place", Pushes(2)}, EditCase{"past_in_place", Pushes(9)},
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
