#pragma once

// A seccomp filter, kept across exec, under which a program dies (SIGSYS) the moment it starts a process of its
// own: fork, vfork or clone without CLONE_THREAD (clone3 answers ENOSYS, so the C library takes clone instead).
// Threads start as usual. As a sandbox that forbids new processes has it, only harsher, so that no start goes
// unseen.
namespace ChildProcessBan {

// Whether the filter knows this machine's system calls.
bool Supported();
// In a child about to run a program: puts the filter in place, or ends the child (status 127).
void Enter();

} // namespace ChildProcessBan
