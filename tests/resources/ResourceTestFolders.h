#pragma once
#include <QString>

// Program folders of the resource tests: the built one (res/libPelmira.so, res/libDovatel.so) and the
// tests' own (res/libResFixture.so).
inline QString BuiltProgramFolder() {
    return QStringLiteral(TESSARO_BUILT_PROGRAM_DIR);
}
inline QString TestProgramFolder() {
    return QStringLiteral(TESSARO_TEST_PROGRAM_DIR);
}
inline QString PelmiraSourceFolder() {
    return QStringLiteral(TESSARO_SOURCE_DIR "/resources/pelmira");
}
