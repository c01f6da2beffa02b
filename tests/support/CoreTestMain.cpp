// Test entry point for headless libraries (links, protocol, readers): a QCoreApplication only, so the tests
// prove that the code under test needs no widgets and no display.
#include <QCoreApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
