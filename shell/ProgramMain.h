#pragma once
#include "platform/PaintThreads.h"
#include "platform/PromptPort.h"
#include "platform/widgets/QtPromptResponder.h"
#include "shell/StartRefusal.h"

#include <QApplication>

// The entry of a program of the system: Qt's application, the threads its painting needs, its dialogs behind the
// prompt port, then the program's application object from start-up to shutdown.
template <class App> int ProgramMain(int argc, char** argv) {
    static const char* program = nullptr;
    program = argv[0];
    QApplication qtApplication(argc, argv);
    StartPaintThreads([](bool boxCanShow) { RefuseStartWithoutPaintThreads(program, boxCanShow); });
    QtPromptResponder qtDialogs;
    const PromptPort::ScopedResponder prompts(&qtDialogs);
    App app;
    return app.Run();
}
