// A window's first paint stacks every network of its unit at the height a layout gives it, worked out from the
// rung's shape and its comment; every third rung is written as another program may write it, with runs of
// junctions in series at its ends.
#include "LadderViewFixture.h"

#include "config/model/CProgEditorOption.h"
#include "tests/ladder/RungBuilder.h"
#include "tests/ladder/VariedRungs.h"
#include "tests/support/EventLoop.h"
#include "tests/support/FailingThreadStarts.h"

#include <QApplication>
#include <QScrollBar>
#include <functional>
#include <vector>

namespace {

using namespace Qt::StringLiterals;

constexpr int kNetworks = 120;

class LadderUnitSizingTest : public LadderViewFixture {
protected:
    // A new window on a unit of random rungs and varied comments, with the display flags given.
    void OpenRandom(int flags, int networks = kNetworks) {
        VariedRungs rungs(11);
        std::vector<QString> texts;
        for (int i = 0; i < networks; ++i)
            texts.push_back(rungs.Rung());
        Open(
            u"Pelmira"_s, networks, [&texts](int i) { return texts[std::size_t(i)]; },
            [](CNetwork& network, int i) {
                network.GetComment().SetText(VariedRungs::Comment(i));
                if (i % 3 == 0)
                    RungBuilder::AddJunctionRuns(network.GetDiagram(), 1 + i % 2, i % 4 == 0 ? 1 : 0);
            },
            flags);
        QCoreApplication::sendPostedEvents(); // the scroll bars come up
    }
    std::vector<int> Heights() const {
        std::vector<int> heights;
        for (qsizetype i = 0; i < unit.GetNetworkCount(); ++i)
            heights.push_back(unit.GetNetworks().HeightAt(i));
        return heights;
    }
};

TEST_F(LadderUnitSizingTest, AtTheFirstPaintEveryNetworkIsAsTallAsItsLayoutMakesIt) {
    for (const int flags : {0, int(CProgEditorOption::ShowNetworkComments),
                            CProgEditorOption::ShowNetworkComments | CProgEditorOption::ShowProgramTitles}) {
        SCOPED_TRACE(flags);
        OpenRandom(flags);
        ASSERT_GT(unit.GetLaidOutNetworks().OlderCount(), kNetworks / 2) << "most networks are not laid out yet";
        const std::vector<int> sized = Heights();
        const int range = view->verticalScrollBar()->maximum();
        ASSERT_TRUE(ProcessEventsUntil([this] { return unit.GetLaidOutNetworks().IsWhole(); }));
        EXPECT_EQ(Heights(), sized);
        EXPECT_EQ(view->verticalScrollBar()->maximum(), range);
    }
}

// A large unit is sized in parts over the cores; a part whose thread cannot start is sized on the window's thread,
// to the same heights.
TEST_F(LadderUnitSizingTest, ALargeUnitIsSizedAlikeWhenThreadsCannotStart) {
    const auto sizedHeights = [this](std::function<bool(int)> fails) {
        const FailingThreadStarts starts(std::move(fails));
        OpenRandom(CProgEditorOption::ShowNetworkComments, 8000);
        EXPECT_GT(starts.Starts(), 0) << "sized in one part";
        return Heights();
    };
    const std::vector<int> withEveryThread = sizedHeights([](int) { return false; });
    for (const ThreadStartFailure& c : ThreadStartFailures())
        EXPECT_EQ(sizedHeights(c.fails), withEveryThread) << c.what;
}

} // namespace
