// The blocked network list of a unit against a plain vector: random insertions, removals and sizes over more
// networks than one block holds, so blocks split and join, with every look-up checked after each step.
#include "ladder/NetworkSequence.h"
#include "ladder/CNetwork.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <limits>
#include <memory>
#include <numeric>
#include <random>
#include <vector>

namespace {

// Expected state of one network: its extent as last set, with generation 0 until Size is called.
struct Held {
    CNetwork* network;
    int width;
    int height;
    quint32 generation = 0;
};

class NetworkSequenceTest : public testing::Test {
protected:
    // Every look-up of the sequence answers as the plain list does.
    void ExpectAsReference() {
        ASSERT_EQ(sequence.GetCount(), qsizetype(reference.size()));
        // The running offset is qint64 because the stacked heights in the random test exceed the
        // int range.
        qint64 offset = 0;
        int widest = 0;
        qsizetype index = 0;
        auto it = sequence.begin();
        for (const Held& held : reference) {
            ASSERT_EQ(*it, held.network) << index;
            ++it;
            ASSERT_EQ(sequence.GetAt(index), held.network) << index;
            ASSERT_EQ(sequence.IndexOf(held.network), index) << index;
            ASSERT_EQ(held.network->GetNumber(), int(index + 1)) << index;
            ASSERT_EQ(sequence.HeightAt(index), held.height) << index;
            ASSERT_EQ(sequence.ExtentAt(index).generation, held.generation) << index;
            ASSERT_EQ(sequence.OffsetOf(index), offset) << index;
            // Zero-height networks are skipped here because their offset is also where the next
            // network starts, so it does not single them out.
            if (held.height > 0) {
                ASSERT_EQ(sequence.IndexAtOffset(offset), index) << index;
                ASSERT_EQ(sequence.IndexAtOffset(offset + held.height - 1), index) << index;
            }
            offset += held.height;
            widest = std::max(widest, held.width);
            ++index;
        }
        EXPECT_EQ(it, sequence.end());
        EXPECT_EQ(sequence.TotalHeight(), offset);
        EXPECT_EQ(sequence.OffsetOf(sequence.GetCount()), offset);
        // An offset at the total height answers the count and a negative one answers 0, so
        // look-ups past either end stay in range.
        EXPECT_EQ(sequence.IndexAtOffset(offset), sequence.GetCount());
        EXPECT_EQ(sequence.IndexAtOffset(-1), 0);
        EXPECT_EQ(sequence.MaxWidth(), widest);
    }

    void Insert(qsizetype index) {
        auto network = std::make_unique<CNetwork>();
        // A new network starts at zero extent and generation 0, matching what the sequence reports
        // before SetExtentAt.
        reference.insert(reference.begin() + index, {network.get(), 0, 0});
        EXPECT_EQ(sequence.InsertAt(index, std::move(network)), reference[std::size_t(index)].network);
    }
    void Take(qsizetype index) {
        std::unique_ptr<CNetwork> taken = sequence.TakeAt(index);
        ASSERT_EQ(taken.get(), reference[std::size_t(index)].network);
        // A taken network is no longer found and its number is reset to 0.
        EXPECT_EQ(sequence.IndexOf(taken.get()), -1);
        EXPECT_EQ(taken->GetNumber(), 0);
        reference.erase(reference.begin() + index);
    }
    void Size(qsizetype index, int width, int height, quint32 generation = 1) {
        // Generation defaults to 1, so every sized network differs from a fresh one, which the
        // generation search checks tell apart.
        sequence.SetExtentAt(index, {.width = width, .height = height, .generation = generation});
        reference[std::size_t(index)].width = width;
        reference[std::size_t(index)].height = height;
        reference[std::size_t(index)].generation = generation;
    }
    // The first network from `from` on of another generation, as the sequence finds it.
    qsizetype NextOtherGeneration(qsizetype from, quint32 generation) const {
        // A negative start is treated as 0, and -1 means every network from there on has the given
        // generation.
        for (auto i = std::size_t(std::max<qsizetype>(from, 0)); i < reference.size(); ++i)
            if (reference[i].generation != generation)
                return qsizetype(i);
        return -1;
    }

    NetworkSequence sequence;
    std::vector<Held> reference;
};

// Networks up to three million pixels tall, so that the stack passes what an int holds.
TEST_F(NetworkSequenceTest, RandomEditsOverManyBlocksKeepEveryLookUp) {
    // A fixed seed makes every run apply the same edits, so a failure repeats.
    std::mt19937 random(67);
    const auto between = [&random](int low, int high) { return std::uniform_int_distribution(low, high)(random); };
    for (int i = 0; i < 1500; ++i) {
        Insert(qsizetype(reference.size()));
        Size(qsizetype(i), between(500, 900), between(60, 3000000));
    }
    // 1500 heights averaging about 1.5 million must pass the int maximum of about 2.15 billion for
    // the 64-bit offsets to be exercised.
    ASSERT_GT(sequence.TotalHeight(), std::numeric_limits<int>::max());
    ExpectAsReference();
    for (int step = 0; step < 3000; ++step) {
        const int count = int(reference.size());
        // Values 2 and 3 both resize, so resizing is twice as likely as inserting or taking, and a
        // resize may set height 0.
        switch (between(0, 3)) {
        case 0:
            Insert(between(0, count));
            break;
        case 1:
            if (count > 0)
                Take(between(0, count - 1));
            break;
        default:
            if (count > 0)
                Size(between(0, count - 1), between(500, 900), between(0, 3000000));
            break;
        }
        if (step % 100 == 0) {
            ExpectAsReference();
            const auto from = qsizetype(between(0, count));
            EXPECT_EQ(sequence.NextOtherGeneration(from, 1), NextOtherGeneration(from, 1)) << from;
        }
        // An ASSERT inside a helper only leaves that helper, so the loop stops here once one has
        // failed.
        if (HasFatalFailure())
            return;
    }
    ExpectAsReference();
    // Taken from the front down to a few, then filled again from the front.
    while (reference.size() > 3)
        Take(0);
    ExpectAsReference();
    // Draining from the front and then refilling 600 at index 0 makes blocks split and join at the
    // head.
    for (int i = 0; i < 600; ++i)
        Insert(0);
    ExpectAsReference();
}

TEST_F(NetworkSequenceTest, AllExtentsChangedAtOnceRestackTheNetworks) {
    for (int i = 0; i < 700; ++i) {
        Insert(qsizetype(i));
        Size(qsizetype(i), 500 + i % 50, 100 + i % 7);
    }
    Take(300); // blocks of different lengths
    // Every extent is changed in one call; the check then confirms offsets and the widest width
    // are restacked from the new values.
    sequence.UpdateExtents([](CNetwork&, NetworkExtent& extent) {
        extent.height += 35;
        extent.width -= 10;
    });
    for (Held& held : reference) {
        held.height += 35;
        held.width -= 10;
    }
    ExpectAsReference();
}

TEST_F(NetworkSequenceTest, AnotherSequencesNetworkIsNotHeld) {
    NetworkSequence other;
    CNetwork* elsewhere = other.AddTail(std::make_unique<CNetwork>());
    Insert(0);
    EXPECT_EQ(sequence.IndexOf(elsewhere), -1);
    EXPECT_EQ(sequence.IndexOf(nullptr), -1);
    EXPECT_EQ(other.IndexOf(elsewhere), 0);
    // Out-of-range look-ups answer null instead of a network.
    EXPECT_EQ(sequence.GetAt(1), nullptr);
    EXPECT_EQ(sequence.TakeAt(-1), nullptr);
}

} // namespace
