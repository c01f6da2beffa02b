#include "tests/codegen/RunnerChild.h"

#include <QFile>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace RunnerChild {

// Held open for reading and writing, so the child's open never blocks and its reads wait for Release.
Gate::Gate() : m_path(m_folder.filePath(QStringLiteral("gate"))) {
    const QByteArray path = QFile::encodeName(m_path);
    if (mkfifo(path.constData(), 0600) == 0)
        m_fd = open(path.constData(), O_RDWR | O_CLOEXEC);
}

Gate::~Gate() {
    if (m_fd >= 0)
        close(m_fd);
}

void Gate::Release() {
    const char byte = 1;
    if (m_fd >= 0 && write(m_fd, &byte, 1) != 1)
        m_fd = -1;
}

} // namespace RunnerChild
