#pragma once
#include <vector>

// Rungs (RungBuilder form) of one network of a main program on QX3-16MR and the IL written for them: the lines
// joined by '\n', exact to the blank, and the instruction code of each line.
struct IlEmissionCase {
    const char* name;
    const char* rung;
    const char* il;
    std::vector<int> codes;
};

const std::vector<IlEmissionCase>& IlEmissionCases();
