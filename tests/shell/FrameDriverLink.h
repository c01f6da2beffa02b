#pragma once
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <chrono>
#include <functional>

class QProcess;

// The test's side of the frame driver preloaded into a started program (driver/FrameDriver.cpp): it reads the
// reports the driver writes and gives it keys and text to press, on the program's standard input.
class FrameDriverLink {
public:
    // Guards against a hang only: a loaded machine does each step in seconds.
    static constexpr std::chrono::minutes kGuard{4};

    FrameDriverLink(QProcess& program, QString reportPath);

    // Waits for the report the driver writes by itself once the main window is up or a modal window waits for an
    // answer; false when the program ended first.
    bool WaitForReport();
    // Has the driver paint the window and report again; false when no report came.
    bool Report();
    // Reports again until `holds` holds for the last report; false when the program ended or no report came.
    bool ReportUntil(const std::function<bool()>& holds);

    // The keys (QKeySequence text, one key each, separated by blanks) pressed where the keyboard types.
    void PressKeys(const QString& keys);
    // The text typed where the keyboard types.
    void Type(const QString& text);
    // A left click at the point of the widget where the keyboard types (of what a scrolled view shows).
    void Click(int x, int y);
    // A right click there, which asks for the widget's context menu.
    void RightClick(int x, int y);
    // Tab until the widget of that object name has the focus, as a user without a mouse does, and Space presses it;
    // false when Tab does not reach it.
    bool TabToAndPress(const QString& objectName);
    // Sends SIGTERM and waits for the program's end; the milliseconds it took, or -1 when it did not end within the
    // guard.
    qint64 EndOnSigterm();

    // The first value of `key` in the last report; empty without one.
    QString Value(const QString& key) const;
    // Every value of `key` in the last report, in order.
    QStringList Values(const QString& key) const;
    // The height of the main window the last report painted.
    int PaintedHeight() const;

private:
    bool Read();
    void Send(const QString& line);

    QProcess& m_program;
    QString m_path;
    QList<QPair<QString, QString>> m_lines;
};
