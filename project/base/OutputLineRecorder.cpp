/*
 * Records lines by installing a sink that appends them under a mutex, so Lines can copy them from
 * any thread.
 */
#include "project/base/OutputLineRecorder.h"

// m_sink is declared last, so the list and mutex exist before the sink is installed and are
// destroyed only after it is removed.
OutputLineRecorder::OutputLineRecorder()
    : m_sink([this](const QString& line) {
          std::lock_guard lock(m_mutex);
          m_lines.append(line);
      }) {}

QStringList OutputLineRecorder::Lines() const {
    std::lock_guard lock(m_mutex);
    return m_lines;
}
