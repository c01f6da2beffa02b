/*
 * Turns a tool's two output streams into build-output lines. Each chunk is cut into lines,
 * decoded, checked for EAGAIN text, shortened and renamed before it is queued. Standard output is
 * dropped while disabled, down to its unfinished last line, but error output always shows.
 */
#include "codegen/CBuildRedir.h"

#include "codegen/CompilerLineFilter.h"
#include "platform/TextCodec.h"
#include "project/base/OutputLines.h"

namespace {

// How the C library words EAGAIN, in English and in the Chinese of its translations.
bool SaysTasksRanShort(const QString& line) {
    return line.contains(QLatin1String("resource temporarily unavailable"), Qt::CaseInsensitive) ||
           line.contains(QStringLiteral("资源暂时不可用"));
}

} // namespace

CBuildRedir::~CBuildRedir() {
    Stop();
}

void CBuildRedir::OnStarted(const QString&) {
    // Each run starts without the EAGAIN flag, so TasksRanShort speaks only of the last run.
    m_tasksRanShort = false;
}

void CBuildRedir::OnStdOut(QByteArrayView chunk) {
    if (m_enabled)
        m_out.Feed(chunk, [this](const QByteArray& line) { AddLine(line); });
}

void CBuildRedir::OnStdErr(QByteArrayView chunk) {
    m_err.Feed(chunk, [this](const QByteArray& line) { AddLine(line); });
}

void CBuildRedir::OnFinished() {
    const auto add = [this](const QByteArray& line) { AddLine(line); };
    if (m_enabled)
        m_out.Finish(add);
    else
        m_out.Reset();
    m_err.Finish(add);
}

void CBuildRedir::AddLine(const QByteArray& line) {
    QString text = TextCodec::FromAnsi(line);
    if (SaysTasksRanShort(text))
        m_tasksRanShort = true;
    FilterCompilerLine(text);
    UnmapInstNames(text, m_functionNames);
    AddOutputLine(text);
}
