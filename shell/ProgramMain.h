#pragma once
#include "platform/PaintThreads.h"
#include "platform/PromptPort.h"
#include "platform/widgets/QtPromptResponder.h"

#include <QApplication>
#include <cstdio>
#include <cstdlib>

// The entry of a program of the system: Qt's application, the threads its painting needs, its dialogs behind the
// prompt port, then the program's application object from start-up to shutdown.
template <class App> int ProgramMain(int argc, char** argv) {
    QApplication qtApplication(argc, argv);
    if (!StartPaintThreads()) {
        std::fprintf(stderr, "%s: cannot start the threads it paints with (too many threads or too little memory)\n",
                     argv[0]);
        std::_Exit(EXIT_FAILURE);
    }
    QtPromptResponder qtDialogs;
    const PromptPort::ScopedResponder prompts(&qtDialogs);
    App app;
    return app.Run();
}
