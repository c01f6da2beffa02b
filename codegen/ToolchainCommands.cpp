/*
 * Builds the command lines for the ARM microcontroller GCC, its objcopy and the ARM Linux GCC,
 * with the program path first in each. The tool paths hang off the program folder, and the runtime
 * files and outputs come from BuildPaths. Both GCC lines share the C source list and the include
 * folder.
 */
#include "codegen/ToolchainCommands.h"

namespace {

// The C sources: the run time's entry, the generated file and the user sources. They are named as C for the
// compiler, since GCC takes a user file's upper-case ".C" (as in "USER.C") for C++.
QStringList CSources(const ToolchainInputs& inputs) {
    // "-x c" makes GCC compile every file after it as C, whatever its extension.
    QStringList files{QStringLiteral("-x"), QStringLiteral("c"), inputs.paths.InRuntime(QStringLiteral("sys_entry.c")),
                      inputs.paths.cSource};
    for (const QString& name : inputs.userSources)
        files << inputs.paths.InBuild(name);
    // "-x none" returns GCC to judging files by extension, so the .a archives that follow are
    // linked as libraries.
    return files << QStringLiteral("-x") << QStringLiteral("none");
}

QString IncludeFolder(const BuildPaths& paths) {
    return paths.runtimeDir + u'/';
}

} // namespace

QStringList ArmGccArguments(const ToolchainInputs& inputs) {
    const BuildPaths& paths = inputs.paths;
    // Only a positive board id counts as a board, and only then are the BD define and the board
    // library added.
    const bool board = inputs.bdBoardId > 0;
    QStringList arguments{paths.programDir + QLatin1String("/winarm/bin/arm-none-eabi-gcc"),
                          QStringLiteral("-mcpu=cortex-m3"),
                          QStringLiteral("-Wl,--gc-sections"),
                          QStringLiteral("-nostartfiles"),
                          QStringLiteral("-O"),
                          QStringLiteral("-mthumb"),
                          QStringLiteral("-fno-builtin-printf"),
                          QStringLiteral("-lc"),
                          QStringLiteral("-lm")};
    if (board)
        arguments << QStringLiteral("-D_USE_BD_MODULE");
    const QString script = inputs.linkScript.isEmpty() ? QStringLiteral("stm32f103v_rom.ld") : inputs.linkScript;
    // The archives follow the sources, so the linker can resolve the symbols the compiled sources
    // leave undefined from them.
    arguments << QStringLiteral("-I") << IncludeFolder(paths) << QStringLiteral("-T") << paths.InRuntime(script)
              << CSources(inputs) << paths.InRuntime(QStringLiteral("libsys.a"));
    // An empty library name adds nothing, even when a board is present.
    if (board && !inputs.bdLibFile.isEmpty())
        arguments << paths.InRuntime(inputs.bdLibFile);
    arguments << paths.programDir + QLatin1String("/winarm/arm-none-eabi/lib/thumb/libm.a") << QStringLiteral("-o")
              << paths.linkerOutput;
    return arguments;
}

QStringList ArmObjcopyArguments(const BuildPaths& paths) {
    // "fl.out" is a bare relative name, so objcopy has to run in the build folder for it to find
    // the linker output.
    return {paths.programDir + QLatin1String("/winarm/bin/arm-none-eabi-objcopy"), QStringLiteral("-Obinary"),
            QStringLiteral("fl.out"), paths.image};
}

QStringList LinuxGccArguments(const ToolchainInputs& inputs) {
    const BuildPaths& paths = inputs.paths;
    // Builds a shared object with position-independent code, written straight to the image with no
    // objcopy step.
    return QStringList{paths.programDir + QLatin1String("/linux/bin/arm-none-linux-gnueabi-gcc-4.3.3"),
                       QStringLiteral("-fPIC"),
                       QStringLiteral("-shared"),
                       QStringLiteral("-lm"),
                       QStringLiteral("-I"),
                       IncludeFolder(paths)}
           << CSources(inputs) << QStringLiteral("-o") << paths.image << paths.InRuntime(QStringLiteral("libsys.a"));
}
