// The build around a running monitor and the user-instruction parameter grid as a revision build has them.
// Built once per revision, TESSARO_REVISION naming it.
#include "codegen/ui/CParaGridCtrl.h"
#include "tests/codegen/BuildProject.h"
#include "tests/resources/QStringPrinter.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

constexpr int kQx3_16MR = 3120;
constexpr unsigned kStartMonitor = 32962;
constexpr unsigned kStopMonitor = 32963;

// The frame commands a build posts when the monitor runs at its start.
#if TESSARO_REVISION == 201908
const std::vector<unsigned> kPosted{kStopMonitor};
#elif TESSARO_REVISION == 201906
// Monitoring starts again after the build.
const std::vector<unsigned> kPosted{kStopMonitor, kStartMonitor};
#endif

TEST(RevisionBuildTest, ABuildStartedWhileMonitoringStopsTheMonitor) {
    for (const CBuildOption::Mode mode : {CBuildOption::IlListing, CBuildOption::Package}) {
        SCOPED_TRACE(mode);
        BuildProject project(kQx3_16MR);
        project.Monitor().running = true;
        ASSERT_TRUE(project.Build(mode));
        EXPECT_EQ(project.shell.Posted(), kPosted);
    }
}

TEST(RevisionBuildTest, TheParameterGridHeadsItsFourthColumnWithTheLiteralName) {
    CParaGridCtrl grid;
    grid.SetUpColumns();
    ASSERT_EQ(grid.columnCount(), 4);
    EXPECT_EQ(grid.horizontalHeaderItem(CParaGridCtrl::CommentColumn)->text(), QStringLiteral("参数名称"));
}

} // namespace
