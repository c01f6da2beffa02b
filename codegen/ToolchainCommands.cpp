#include "codegen/ToolchainCommands.h"

namespace {

QStringList BuildFiles(const ToolchainInputs& inputs) {
    QStringList files;
    for (const QString& name : inputs.userSources)
        files << inputs.paths.InBuild(name);
    return files;
}

QString IncludeFolder(const BuildPaths& paths) {
    return paths.runtimeDir + u'/';
}

} // namespace

QStringList ArmGccArguments(const ToolchainInputs& inputs) {
    const BuildPaths& paths = inputs.paths;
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
    arguments << QStringLiteral("-I") << IncludeFolder(paths) << QStringLiteral("-T") << paths.InRuntime(script)
              << paths.InRuntime(QStringLiteral("sys_entry.c")) << paths.cSource << BuildFiles(inputs)
              << paths.InRuntime(QStringLiteral("libsys.a"));
    if (board && !inputs.bdLibFile.isEmpty())
        arguments << paths.InRuntime(inputs.bdLibFile);
    arguments << paths.programDir + QLatin1String("/winarm/arm-none-eabi/lib/thumb/libm.a") << QStringLiteral("-o")
              << paths.linkerOutput;
    return arguments;
}

QStringList ArmObjcopyArguments(const BuildPaths& paths) {
    return {paths.programDir + QLatin1String("/winarm/bin/arm-none-eabi-objcopy"), QStringLiteral("-Obinary"),
            QStringLiteral("fl.out"), paths.image};
}

QStringList LinuxGccArguments(const ToolchainInputs& inputs) {
    const BuildPaths& paths = inputs.paths;
    return QStringList{paths.programDir + QLatin1String("/linux/bin/arm-none-linux-gnueabi-gcc-4.3.3"),
                       QStringLiteral("-fPIC"),
                       QStringLiteral("-shared"),
                       QStringLiteral("-lm"),
                       QStringLiteral("-I"),
                       IncludeFolder(paths),
                       paths.InRuntime(QStringLiteral("sys_entry.c")),
                       paths.cSource}
           << BuildFiles(inputs) << QStringLiteral("-o") << paths.image << paths.InRuntime(QStringLiteral("libsys.a"));
}
