#pragma once
#include "bench/common/BenchMain.h"

#include <QApplication>

// The main of a benchmark that needs widgets: an offscreen application unless a platform is given.
inline int RunWidgetBenchmarks(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return RunBenchmarks(argc, argv);
}
