/*
 * Reports that the painting threads could not start, on stderr and where possible in a message
 * box, using a built-in text, then ends the process with EXIT_FAILURE.
 */
#include "shell/StartRefusal.h"

#include <QApplication>
#include <QMessageBox>
#include <cstdio>
#include <cstdlib>

namespace {

const QString kNoPaintThreadsText =
    QStringLiteral("程序无法启动绘图所需的线程（线程过多或内存不足）。\n"
                   "The program cannot start the threads it paints with (too many threads or too little memory).");

// Platforms that show nothing to a user.
bool WindowSystemShows() {
    const QString platform = QGuiApplication::platformName();
    return platform != QLatin1String("offscreen") && platform != QLatin1String("minimal");
}

} // namespace

void RefuseStartWithoutPaintThreads(const char* program, bool boxCanShow) {
    std::fprintf(stderr, "%s: cannot start the threads it paints with (too many threads or too little memory)\n",
                 program);
    if (boxCanShow && WindowSystemShows())
        QMessageBox::critical(nullptr, QApplication::applicationName(), kNoPaintThreadsText);
    // std::_Exit runs no atexit handlers or static destructors, so the end skips Qt's normal
    // shutdown.
    std::_Exit(EXIT_FAILURE);
}
