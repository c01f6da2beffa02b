#include "codegen/CBuildRedir.h"

#include "codegen/CompilerLineFilter.h"
#include "platform/TextCodec.h"
#include "project/base/OutputLines.h"

CBuildRedir::~CBuildRedir() {
    Stop();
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

void CBuildRedir::AddLine(const QByteArray& line) const {
    QString text = TextCodec::FromAnsi(line);
    FilterCompilerLine(text);
    UnmapInstNames(text, m_functionNames);
    AddOutputLine(text);
}
