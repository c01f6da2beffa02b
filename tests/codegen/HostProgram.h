#pragma once
#include "codegen/GeneratorState.h"
#include "tests/support/PlcHost.h"

#include <QString>
#include <QStringList>
#include <string>
#include <vector>

// A whole C file from program units of IL networks, laid out as the build writes it (file head with the
// subroutine table of USER_INIT, then one function per unit with its locals, networks, "return;" and jump
// switch), so that generated C can be compiled and run on the host harness.
namespace HostProgram {

struct Unit {
    QString name;         // "USER_MAIN" or a subroutine label such as "P0"
    QStringList networks; // IL lines of each network, separated by '\n'
};

// The C text; empty after a failing network, with the generator's message and the network in `error`.
std::string Text(GeneratorState& state, const std::vector<Unit>& units, QString& error);

// The file head alone: the include, a prototype per subroutine and USER_INIT, which enters each subroutine's
// address in its P cell. The unit functions follow it.
QString Head(const GeneratorState& state, const QStringList& subroutines);

// Compiles the C text in `folder` and runs the script on it; a build or run that fails is a test failure.
plchost::Outcome BuildAndRun(const std::string& text, const std::string& folder, const plchost::Script& script);

// Scans once for each of the 16 combinations of X0-X3 (X0 the lowest bit of the combination's number) and dumps
// the memory after each.
plchost::Script EveryInputCombination();

} // namespace HostProgram
