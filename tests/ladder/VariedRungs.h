#pragma once
#include <QString>

#include <random>

// Random rungs in the text form of RungBuilder, of every shape the layout stacks differently: contacts,
// comparisons, outputs, timers and boxes of several rows, empty paths, and parallels nested two deep whose paths
// end short of each other; and network comments of none to four lines, some broken by the width of their box.
class VariedRungs {
public:
    explicit VariedRungs(unsigned seed) : m_random(seed) {}

    QString Rung();
    static QString Comment(int i);

private:
    int Pick(int below) { return std::uniform_int_distribution(0, below - 1)(m_random); }
    QString Element(bool output);
    QString Series(int depth, bool toRail);
    QString Parallel(int depth);

    std::mt19937 m_random;
    int m_operand = 0;
};
