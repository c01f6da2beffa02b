#pragma once
#include <chrono>
#include <string>
#include <vector>

// What a command-line tool did: whether it ran to its end, its exit code and its merged output.
struct ToolRun {
    bool started = false;
    bool finished = false; // false: it was still running at the limit and was killed
    int exitCode = -1;
    std::string output;

    bool Succeeded() const { return finished && exitCode == 0; }
};

// Runs a tool from an argument list in `folder`, feeding it `input`, and waits for it up to `limit` (a guard
// against a hanging tool, not a timing check).
ToolRun RunTool(const std::string& program, const std::vector<std::string>& arguments, const std::string& folder,
                const std::string& input = {}, std::chrono::milliseconds limit = std::chrono::minutes(2));
