#include "platform/PromptPort.h"
#include "platform/widgets/QtPromptResponder.h"
#include "shell/CBrenlowApp.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication qtApplication(argc, argv);
    QtPromptResponder qtDialogs;
    const PromptPort::ScopedResponder prompts(&qtDialogs);
    CBrenlowApp app;
    return app.Run();
}
