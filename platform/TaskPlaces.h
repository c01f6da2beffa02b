#pragma once

// How many more tasks (threads or processes) the program could start now, up to `most`. Where the kernel's own
// figures leave room for `most` beyond every task of the system (per-user limit, RLIMIT_NPROC) and beyond what each
// cgroup above the program holds (pids.max less pids.current), that is the answer and nothing starts. Otherwise
// the answer is found by starting threads, each while the others still run, up to `most`, and ending them again:
// the count of the user's tasks that /proc shows is never trusted, as a PID namespace of its own or a /proc
// mounted with hidepid shows only some of them. Returns once the kernel has given back every place it took.
int FreeTaskPlaces(int most);

// How many more threads could start now, up to `most`, found by starting them as above, whatever the kernel's
// figures say: for the moment after a start failed.
int StartableThreads(int most);
