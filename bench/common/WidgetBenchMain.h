#pragma once
#include "bench/common/BenchMain.h"
#include "platform/PaintThreads.h"

#include <QApplication>
#include <cstdlib>

// The main of a benchmark that needs widgets: an offscreen application unless a platform is given, which paints
// as the programs do, with Qt's pool set up as they set it.
inline int RunWidgetBenchmarks(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    StartPaintThreads([](bool) { std::abort(); });
    return RunBenchmarks(argc, argv);
}
