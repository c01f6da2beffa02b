#pragma once
#include <QString>
#include "tests/support/TestPaths.h"

// Program folders of the resource tests: the built one (res/libPelmira.so, res/libDovatel.so) and the
// tests' own (res/libResFixture.so).
inline QString BuiltProgramFolder() {
    return TestPaths::BuiltProgram();
}
inline QString TestProgramFolder() {
    return TestPaths::Build(u"/tests/resources_program");
}
inline QString PelmiraSourceFolder() {
    return TestPaths::Source(u"/resources/pelmira");
}
