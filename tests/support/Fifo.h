#pragma once
#include <QString>
#include <QTemporaryDir>
#include <functional>

// A FIFO in a folder of its own, for readers that must refuse it rather than wait for a writer.
class Fifo {
public:
    Fifo();
    QString Path() const { return m_folder.filePath(QStringLiteral("fifo")); }

    // Runs `read` on this thread while a watchdog waits. A read that has not returned after a generous guard time
    // is released (the watchdog opens and closes the writing end) and the answer is false, so a reader that
    // waits on the FIFO fails its test instead of hanging it.
    bool ReturnsWithoutWaiting(const std::function<void()>& read) const;

private:
    QTemporaryDir m_folder;
};
