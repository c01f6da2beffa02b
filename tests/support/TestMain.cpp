// Test entry point: a QApplication (offscreen in CTest) so widgets, painters and queued calls work.
// A prompt that no test scripted fails that test instead of waiting for a user who is not there.
#include "tests/support/ScriptedPrompts.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    const ScriptedPrompts unexpectedPrompts;
    return RUN_ALL_TESTS();
}
