#pragma once
#include "codegen/GeneratorState.h"
#include "project/CConfigCollection.h"
#include "tests/resources/QStringPrinter.h"
#include "tests/support/ShippedModel.h"

#include <QString>
#include <QStringList>
#include <gtest/gtest.h>
#include <memory>

// The catalogs of the shipped model QX3-16MR and one build's generator state on them, for the code generator
// tests.
class CodeGenTest : public ::testing::Test {
protected:
    void SetUp() override;

    struct Result {
        bool ok = false;
        QString c;     // the C of the network, or of the statements before the failing one
        QString error; // the generator's error text
    };

    // Translates one network whose IL lines are separated by '\n', on the build's state.
    Result Generate(const QString& lines);

    // A fresh build on the same catalogs (the pulse counter back at 0).
    void NewBuild() { state = std::make_unique<GeneratorState>(catalogs); }

    CConfigCollection catalogs;
    std::unique_ptr<GeneratorState> state;
};

// The IL text of a network as the unit writer hands it over: each of the lines (separated by '\n') after CR LF, the
// whole ended by U+FFFF.
QString NetworkText(const QString& lines);

// Lvalues of elements of QX3-16MR, to write expected C readably.
namespace Lvalue {
QString Bit(const char* area, int element); // "X", "Y", "M", "S", "N", "PLS", "T", "C", "SM"
} // namespace Lvalue
