#pragma once
#include "platform/PromptPort.h"
#include "platform/widgets/QtPromptResponder.h"

#include <QApplication>

// The entry of a program of the system: Qt's application, its dialogs behind the prompt port, then the
// program's application object from start-up to shutdown.
template <class App> int ProgramMain(int argc, char** argv) {
    QApplication qtApplication(argc, argv);
    QtPromptResponder qtDialogs;
    const PromptPort::ScopedResponder prompts(&qtDialogs);
    App app;
    return app.Run();
}
