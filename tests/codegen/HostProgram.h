#pragma once
#include "codegen/GeneratorState.h"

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

} // namespace HostProgram
