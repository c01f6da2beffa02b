#pragma once
#include <functional>
#include <random>

class CLadderNode;

// Random rungs of typical shape for the benchmarks: elements in series ending in an output, some of them grouped
// into parallels of 2 or 3 paths nested up to 3 deep, as import-style trees (plain nodes and branches without
// junctions) for CLadderDiagram::InstallBranchTree. The caller makes the elements.
class RandomRung {
public:
    // Answers a new element: an output when `output`, otherwise an input.
    using MakeElement = std::function<CLadderNode*(bool output)>;

    RandomRung(unsigned seed, MakeElement makeElement) : m_random(seed), m_makeElement(std::move(makeElement)) {}

    CLadderNode* Rung(int elements);

private:
    int Between(int low, int high) { return std::uniform_int_distribution(low, high)(m_random); }
    CLadderNode* Series(int elements, int depth, bool alwaysBranch = false);
    CLadderNode* Parallel(int elements, int depth);

    std::mt19937 m_random;
    MakeElement m_makeElement;
};
