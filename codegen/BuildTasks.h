#pragma once

// The tasks (threads and processes) a package build adds to the program's at once: the compile thread, the tool
// runner's reader and waiter threads and the toolchain at its most, gcc with collect2 under it and ld under that.
// The archiver comes after the toolchain, alone under the runner.
constexpr int kPackageBuildTasks = 6;

// Whether the build's tasks fit in the places the kernel leaves now, beside `leaving` tasks of the program that
// the build ends before its tools start; where not, the build output says that the task limit is too low, with
// the places found.
bool BuildTasksFit(int leaving);

// Once the build, a tool of it or a tool's own child could not start for want of a task: the build output says
// that the task limit is too low, with the places the build finds now beside the `held` tasks of its own that run.
void ReportBuildTasksRanShort(int held);
