/*
 * Checks whether a package build's six tasks fit the kernel's free task places, and adds an output
 * line when they do not.
 */
#include "codegen/BuildTasks.h"

#include "codegen/ResourceText.h"
#include "platform/TaskPlaces.h"
#include "project/base/OutputLines.h"

namespace {

constexpr int kTaskLimitTooLow = 972;

void AddTaskLimitTooLow(int places) {
    AddOutputLine(FormatResourceText(kTaskLimitTooLow, {QString::number(kPackageBuildTasks), QString::number(places)}));
}

} // namespace

bool BuildTasksFit(int leaving) {
    // Tasks the build ends count as free: if FreeTaskPlaces returns 3 with 2 leaving, places is 5
    // and the check fails.
    const int places = FreeTaskPlaces(kPackageBuildTasks - leaving) + leaving;
    if (places >= kPackageBuildTasks)
        return true;
    AddTaskLimitTooLow(places);
    return false;
}

void ReportBuildTasksRanShort(int held) {
    AddTaskLimitTooLow(StartableThreads(kPackageBuildTasks - held) + held);
}
