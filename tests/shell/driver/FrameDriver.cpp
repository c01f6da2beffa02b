// Loaded into a started program under test (LD_PRELOAD) when TESSARO_DRIVER_REPORT names a report file: once
// the program's main window is up and the event loop runs, or a modal window waits for an answer, it paints the
// whole window and writes what a user sees of it to the report, then presses the keys of TESSARO_DRIVER_KEYS in
// the window that has the keyboard focus. Later it takes lines on its standard input: "keys <k> <k> ..." presses
// the keys (QKeySequence text, one key each) where the keyboard types, "type <text>" types the text there,
// "click <x> <y>" and "rclick <x> <y>" click there with the left or the right button, and any other line has it paint
// the window and write the report again. Each line is carried out in its turn from the event loop, so that a dialog
// that keys open runs while the driver goes on taking lines. It only looks and presses keys, through Qt's public
// interface: the program itself runs as shipped.
#include <QAbstractScrollArea>
#include <QApplication>
#include <QFile>
#include <QKeySequence>
#include <QLabel>
#include <QListWidget>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QSocketNotifier>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <memory>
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

// The widget the keyboard types into: an open menu holds the keyboard, else the focus widget of the window in
// front, the modal window up or the active window. Where none is active because the one in front closed, the
// focus falls to the main window, as a window manager hands it back.
QWidget* KeyTarget() {
    if (QWidget* popup = QApplication::activePopupWidget())
        return popup->focusWidget() ? popup->focusWidget() : popup;
    QWidget* front = QApplication::activeModalWidget();
    if (front == nullptr)
        front = QApplication::activeWindow() ? QApplication::activeWindow() : ShownMainWindow();
    if (front == nullptr)
        return nullptr;
    if (QApplication::activeWindow() != front)
        QApplication::setActiveWindow(front);
    return front->focusWidget() ? front->focusWidget() : front;
}

// The window's title, and a message box's text after it, on one line.
QString ModalText(const QWidget& modal) {
    const auto* box = qobject_cast<const QMessageBox*>(&modal);
    QString text = box ? modal.windowTitle() + u'|' + box->text() : modal.windowTitle();
    return text.replace(u'\n', u' ');
}

// One "key=value" line per fact, `output` once per line of the output window; `painted`, the size of the whole
// window painted anew; `focusName`, the focus widget's object name; `modal`, the modal window that waits for an
// answer; `menu`, the entry highlighted in the open menu.
QByteArray Report(QMainWindow* window) {
    QStringList lines;
    if (window != nullptr) {
        QStringList menus;
        for (QAction* menu : window->menuBar()->actions())
            if (menu->isVisible())
                menus << menu->text();
        const QMdiSubWindow* document = ActiveDocument(*window);
        lines << QStringLiteral("title=") + window->windowTitle();
        lines << QStringLiteral("menus=") + menus.join(u'|');
        lines << QStringLiteral("document=") + (document ? document->windowTitle() : QString());
        lines << QStringLiteral("maximized=") + QString::number(document && document->isMaximized() ? 1 : 0);
        QStringList panes;
        for (const QLabel* pane : window->statusBar()->findChildren<QLabel*>())
            panes << pane->text();
        lines << QStringLiteral("status=") + panes.join(u'|');
        for (const QListWidget* list : window->findChildren<QListWidget*>())
            if (qstrcmp(list->metaObject()->className(), "COutputList") == 0)
                for (int row = 0; row < list->count(); ++row)
                    lines << QStringLiteral("output=") + list->item(row)->text();
        const QSize painted = window->grab().size();
        lines << QStringLiteral("painted=%1x%2").arg(painted.width()).arg(painted.height());
    }
    const QWidget* focus = QApplication::focusWidget();
    lines << QStringLiteral("focus=") + (focus ? focus->metaObject()->className() : QString());
    lines << QStringLiteral("focusName=") + (focus ? focus->objectName() : QString());
    if (const QWidget* modal = QApplication::activeModalWidget())
        lines << QStringLiteral("modal=") + ModalText(*modal);
    if (const auto* menu = qobject_cast<const QMenu*>(QApplication::activePopupWidget()))
        lines << QStringLiteral("menu=") + (menu->activeAction() ? menu->activeAction()->text() : QString());
    return (lines.join(u'\n') + u'\n').toUtf8();
}

// Whole or not at all: the test reads it as soon as it is there.
void WriteReport(const QString& path) {
    QFile report(path + QStringLiteral(".part"));
    if (report.open(QIODevice::WriteOnly) && report.write(Report(ShownMainWindow())) > 0) {
        report.close();
        report.rename(path);
    }
}

// Each key straight into the widget, so that nothing else runs between them.
void PressKeys(const QStringList& keys) {
    for (const QString& text : keys) {
        const QKeySequence key(text);
        if (QWidget* target = KeyTarget(); target != nullptr && !key.isEmpty())
            QTest::keyClick(target, key[0].key(), key[0].keyboardModifiers());
    }
}

void Type(const QString& text) {
    if (QWidget* target = KeyTarget())
        QTest::keyClicks(target, text);
}

// A click at the point of the widget that has the keyboard, in its own coordinates; on a scrolled view, the point
// of what it shows. A right click goes through the window, as the window system's does, so that it asks for the
// widget's context menu.
void Click(const QString& point, Qt::MouseButton button) {
    QWidget* target = KeyTarget();
    if (auto* area = qobject_cast<QAbstractScrollArea*>(target))
        target = area->viewport();
    if (target == nullptr)
        return;
    const QPoint at(point.section(u' ', 0, 0).toInt(), point.section(u' ', 1).toInt());
    QWindow* window = target->window()->windowHandle();
    if (button == Qt::RightButton && window != nullptr)
        QTest::mouseClick(window, button, {}, window->mapFromGlobal(target->mapToGlobal(at)));
    else
        QTest::mouseClick(target, button, {}, at);
}

void Run(const QString& line, const QString& reportPath) {
    const QString command = line.section(u' ', 0, 0);
    const QString argument = line.section(u' ', 1);
    if (command == QLatin1String("keys"))
        PressKeys(argument.split(u' ', Qt::SkipEmptyParts));
    else if (command == QLatin1String("type"))
        Type(argument);
    else if (command == QLatin1String("click"))
        Click(argument, Qt::LeftButton);
    else if (command == QLatin1String("rclick"))
        Click(argument, Qt::RightButton);
    else
        WriteReport(reportPath);
}

// The commands of the standard input, until it ends.
void TakeCommands(const QString& reportPath) {
    auto* input = new QSocketNotifier(STDIN_FILENO, QSocketNotifier::Read, qApp);
    const auto pending = std::make_shared<QByteArray>();
    QObject::connect(input, &QSocketNotifier::activated, qApp, [input, pending, reportPath] {
        char chunk[4096];
        const ssize_t count = ::read(STDIN_FILENO, chunk, sizeof chunk);
        if (count <= 0) {
            input->setEnabled(false);
            return;
        }
        pending->append(chunk, count);
        for (qsizetype end = pending->indexOf('\n'); end >= 0; end = pending->indexOf('\n')) {
            const QString line = QString::fromUtf8(pending->left(end));
            pending->remove(0, end + 1);
            // In their order, each from the event loop.
            QTimer::singleShot(0, qApp, [line, reportPath] { Run(line, reportPath); });
        }
    });
}

void StartDriver() {
    const QString reportPath = qEnvironmentVariable("TESSARO_DRIVER_REPORT");
    if (reportPath.isEmpty())
        return;
    // The first turn of an event loop in which the main window is shown and active, so that it takes keys
    // (start-up has ended), or in which a modal window waits for an answer.
    auto* poll = new QTimer(qApp);
    QObject::connect(poll, &QTimer::timeout, qApp, [poll, reportPath] {
        QMainWindow* window = ShownMainWindow();
        const bool active = window != nullptr && QApplication::activeWindow() == window;
        if (!active && QApplication::activeModalWidget() == nullptr)
            return;
        poll->stop();
        poll->deleteLater();
        WriteReport(reportPath);
        PressKeys(qEnvironmentVariable("TESSARO_DRIVER_KEYS").split(u' ', Qt::SkipEmptyParts));
        TakeCommands(reportPath);
    });
    poll->start(20);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(StartDriver)
