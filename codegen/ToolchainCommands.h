#pragma once
#include "codegen/BuildPaths.h"

#include <QString>
#include <QStringList>

// The argument lists of the toolchain runs (program first), in the order the PLC families' tools expect.
struct ToolchainInputs {
    BuildPaths paths;
    // Build-folder file names of the user C sources (kind 1), then of the user instructions' sources.
    QStringList userSources;
    // arm_gcc: the linker script of the model ("stm32f103v_rom.ld" when empty), the BD board and its library
    // (empty when no board of the model's catalogue has the id).
    QString linkScript;
    int bdBoardId = 0;
    QString bdLibFile;
};

// Compiles and links everything into the linker output.
QStringList ArmGccArguments(const ToolchainInputs& inputs);
// Turns the linker output, relative to the build folder, into the program image.
QStringList ArmObjcopyArguments(const BuildPaths& paths);
// Compiles and links everything into the program image, a shared object.
QStringList LinuxGccArguments(const ToolchainInputs& inputs);
