#pragma once

// How many more tasks (threads or processes) the program could start now, up to `most`: the fewest places left
// under the limits that count them, the per-user limit (RLIMIT_NPROC, less the user's tasks) and the pids.max of
// the program's cgroup and of each above it (less its pids.current). Read from what the kernel shows; nothing is
// started to find out.
int FreeTaskPlaces(int most);
