#include "shell/CBrenlowApp.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication qtApplication(argc, argv);
    CBrenlowApp app;
    return app.Run();
}
