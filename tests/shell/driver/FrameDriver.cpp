// Loaded into a started program under test (LD_PRELOAD) when TESSARO_DRIVER_REPORT names a report file: once
// the program's main window is up and the event loop runs, it paints the whole window and writes what a user sees
// of it to the report, then presses the keys of TESSARO_DRIVER_KEYS in the window that has the keyboard focus.
// Each line that comes on its standard input later has it paint the window and write the report again. It only
// looks and presses keys, through Qt's public interface: the program itself runs as shipped.
#include <QApplication>
#include <QFile>
#include <QKeySequence>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QSocketNotifier>
#include <QTest>
#include <QTimer>
#include <unistd.h>

namespace {

QMainWindow* ShownMainWindow() {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* window = qobject_cast<QMainWindow*>(widget); window && window->isVisible())
            return window;
    return nullptr;
}

QMdiSubWindow* ActiveDocument(const QMainWindow& window) {
    for (QMdiArea* area : window.findChildren<QMdiArea*>())
        if (QMdiSubWindow* active = area->activeSubWindow())
            return active;
    return nullptr;
}

// One "key=value" line per fact; `painted`, the size of the whole window painted anew.
QByteArray Report(QMainWindow& window) {
    QStringList menus;
    for (QAction* menu : window.menuBar()->actions())
        if (menu->isVisible())
            menus << menu->text();
    const QMdiSubWindow* document = ActiveDocument(window);
    QStringList lines;
    lines << QStringLiteral("title=") + window.windowTitle();
    lines << QStringLiteral("menus=") + menus.join(u'|');
    lines << QStringLiteral("document=") + (document ? document->windowTitle() : QString());
    lines << QStringLiteral("maximized=") + QString::number(document && document->isMaximized() ? 1 : 0);
    lines << QStringLiteral("focus=") +
                 (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className() : QString());
    const QSize painted = window.grab().size();
    lines << QStringLiteral("painted=%1x%2").arg(painted.width()).arg(painted.height());
    return (lines.join(u'\n') + u'\n').toUtf8();
}

// Whole or not at all: the test reads it as soon as it is there.
void WriteReport(const QString& path, QMainWindow& window) {
    QFile report(path + QStringLiteral(".part"));
    if (report.open(QIODevice::WriteOnly) && report.write(Report(window)) > 0) {
        report.close();
        report.rename(path);
    }
}

// The report again for each line of the standard input, until it ends.
void ReportOnInput(const QString& path) {
    auto* input = new QSocketNotifier(STDIN_FILENO, QSocketNotifier::Read, qApp);
    QObject::connect(input, &QSocketNotifier::activated, qApp, [input, path] {
        char line[256];
        if (::read(STDIN_FILENO, line, sizeof line) <= 0) {
            input->setEnabled(false);
            return;
        }
        if (QMainWindow* window = ShownMainWindow())
            WriteReport(path, *window);
    });
}

// Into the focus widget, or the window itself when it has none, as the keyboard does.
void PressKeys(QMainWindow& window, const QKeySequence& keys) {
    for (int i = 0; i < keys.count(); ++i) {
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : &window;
        QTest::keyClick(target, keys[i].key(), keys[i].keyboardModifiers());
    }
}

void StartDriver() {
    const QString reportPath = qEnvironmentVariable("TESSARO_DRIVER_REPORT");
    if (reportPath.isEmpty())
        return;
    // The first turn of the event loop in which the main window is shown and active, so that it takes keys:
    // start-up has ended.
    auto* poll = new QTimer(qApp);
    QObject::connect(poll, &QTimer::timeout, qApp, [poll, reportPath] {
        QMainWindow* window = ShownMainWindow();
        if (window == nullptr || QApplication::activeWindow() != window)
            return;
        poll->stop();
        poll->deleteLater();
        WriteReport(reportPath, *window);
        PressKeys(*window, QKeySequence(qEnvironmentVariable("TESSARO_DRIVER_KEYS")));
        ReportOnInput(reportPath);
    });
    poll->start(20);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(StartDriver)
