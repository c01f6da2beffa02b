#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <initializer_list>
#include "tests/support/TestPaths.h"

// The child program of the runner tests (tests/codegen/child) and what its steps need.
namespace RunnerChild {

inline QString Program() {
    return TestPaths::RedirectTestChild();
}

// The child's arguments for these steps.
inline QStringList Command(std::initializer_list<QString> steps) {
    QStringList arguments{Program()};
    for (const QString& step : steps)
        arguments << step;
    return arguments;
}

// Steps writing the bytes to standard output or error in one write.
inline QString Out(const QByteArray& bytes) {
    return QStringLiteral("out=") + QString::fromLatin1(bytes.toHex());
}
inline QString Err(const QByteArray& bytes) {
    return QStringLiteral("err=") + QString::fromLatin1(bytes.toHex());
}

// A FIFO through which the test lets the child go on, one "wait" step per Release.
class Gate {
public:
    Gate();
    ~Gate();
    Gate(const Gate&) = delete;
    Gate& operator=(const Gate&) = delete;

    QString WaitStep() const { return QStringLiteral("wait=") + m_path; }
    void Release();

private:
    QTemporaryDir m_folder;
    QString m_path;
    int m_fd = -1;
};

} // namespace RunnerChild
