#pragma once
#include "codegen/CRedirect.h"
#include "codegen/StreamLineCutter.h"

#include <QStringList>
#include <atomic>

// The runner of the build's tools and of the project archiver: cuts each output stream into lines, decodes them
// from the ANSI code page, shortens compiler locations, shows user-instruction function names as "MacroEntry" and
// adds every line to the build output. Standard output can be switched off (the archiver's command line carries
// a password); error lines always show. Lines queue for the GUI thread without waiting for it (AddOutputLine);
// tools still run from a worker thread, as the build does, so the GUI stays responsive.
class CBuildRedir : public CRedirect {
public:
    CBuildRedir() = default;
    ~CBuildRedir() override;

    // Whether standard output reaches the build output; on at construction. Switched only between runs.
    void SetEnabled(bool enabled) { m_enabled = enabled; }
    bool IsEnabled() const { return m_enabled; }
    // The user instructions' function names that lines show as "MacroEntry": the build gives its project's
    // before its runs. None at construction.
    void SetInstFunctionNames(QStringList names) { m_functionNames = std::move(names); }
    // The program of the last run said that it could not start one of its own for want of a task: a compiler
    // driver whose fork, vfork or spawn failed with EAGAIN ("vfork: Resource temporarily unavailable").
    bool TasksRanShort() const { return m_tasksRanShort; }

protected:
    void OnStarted(const QString& commandLine) override;
    void OnStdOut(QByteArrayView chunk) override;
    void OnStdErr(QByteArrayView chunk) override;
    // Adds the unfinished last line of each stream.
    void OnFinished() override;

private:
    void AddLine(const QByteArray& line);

    std::atomic<bool> m_enabled{true};
    std::atomic<bool> m_tasksRanShort{false};
    QStringList m_functionNames;
    StreamLineCutter m_out;
    StreamLineCutter m_err;
};
