/*
 * Drives a started program through its standard input and reads its state back from a report file.
 * Each request is one UTF-8 text line written to the process, and each report is a file of
 * name=value lines that Read parses into m_lines. Report deletes the old file before asking for a
 * new one, so WaitForReport returns only on a new report or on the program's end. Value, Values
 * and PaintedHeight then query the last report that was parsed.
 */
#include "tests/shell/FrameDriverLink.h"

#include "tests/support/EventLoop.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <csignal>

FrameDriverLink::FrameDriverLink(QProcess& program, QString reportPath)
    : m_program(program), m_path(std::move(reportPath)) {}

bool FrameDriverLink::WaitForReport() {
    ProcessEventsUntil([&] { return QFile::exists(m_path) || m_program.state() == QProcess::NotRunning; }, kGuard);
    return Read();
}

bool FrameDriverLink::Report() {
    // Removing the old file first keeps WaitForReport from taking a stale report; the empty line
    // is the request for a new one.
    QFile::remove(m_path);
    Send(QString());
    return WaitForReport();
}

bool FrameDriverLink::ReportUntil(const std::function<bool()>& holds) {
    const auto end = std::chrono::steady_clock::now() + kGuard;
    // The deadline is checked only after a report that fails `holds`, so the loop can run past it
    // by one report's wait.
    while (Report()) {
        if (holds())
            return true;
        if (std::chrono::steady_clock::now() > end)
            return false;
    }
    return false;
}

void FrameDriverLink::PressKeys(const QString& keys) {
    Send(QStringLiteral("keys ") + keys);
}

void FrameDriverLink::Type(const QString& text) {
    Send(QStringLiteral("type ") + text);
}

void FrameDriverLink::Click(int x, int y) {
    Send(QStringLiteral("click %1 %2").arg(x).arg(y));
}

void FrameDriverLink::RightClick(int x, int y) {
    Send(QStringLiteral("rclick %1 %2").arg(x).arg(y));
}

bool FrameDriverLink::TabToAndPress(const QString& objectName) {
    // The first check uses the report already read; at most eight Tabs are sent, each followed by
    // a new report so that focusName is current.
    for (int tab = 0; tab < 8 && Value(QStringLiteral("focusName")) != objectName; ++tab) {
        PressKeys(QStringLiteral("Tab"));
        if (!Report())
            return false;
    }
    if (Value(QStringLiteral("focusName")) != objectName)
        return false;
    PressKeys(QStringLiteral("Space"));
    return true;
}

qint64 FrameDriverLink::EndOnSigterm() {
    QElapsedTimer took;
    took.start();
    ::kill(pid_t(m_program.processId()), SIGTERM);
    return m_program.waitForFinished(int(std::chrono::milliseconds(kGuard).count())) ? took.elapsed() : -1;
}

QString FrameDriverLink::Value(const QString& key) const {
    const QStringList values = Values(key);
    return values.isEmpty() ? QString() : values.first();
}

QStringList FrameDriverLink::Values(const QString& key) const {
    QStringList values;
    for (const auto& [name, value] : m_lines)
        if (name == key)
            values << value;
    return values;
}

int FrameDriverLink::PaintedHeight() const {
    const QStringList size = Value(QStringLiteral("painted")).split(u'x');
    // A "painted" value such as "1200x800" gives 800; a value that does not split into exactly two
    // parts gives 0.
    return size.size() == 2 ? size[1].toInt() : 0;
}

bool FrameDriverLink::Read() {
    // Cleared before the open, so a failed read leaves no values from the previous report.
    m_lines.clear();
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // Each line is split at its first '=', so a value may hold '='; a line without one gives an
    // empty value, and repeated names stay in order.
    for (const QString& line : QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts))
        m_lines.append({line.section(u'=', 0, 0), line.section(u'=', 1)});
    return true;
}

void FrameDriverLink::Send(const QString& line) {
    m_program.write((line + u'\n').toUtf8());
}
