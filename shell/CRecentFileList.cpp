/*
 * Keeps the recent files in memory, newest first, without duplicates and capped at the maximum
 * size, and mirrors them to numbered registry entries in which index 0 is File1.
 */
#include "shell/CRecentFileList.h"

#include "platform/RegistryKey.h"

namespace {

const QString kSection = QStringLiteral("Recent File List");

QString EntryName(int index) {
    return QStringLiteral("File%1").arg(index + 1);
}

} // namespace

CRecentFileList::CRecentFileList(int maxSize) : m_maxSize(maxSize) {}

// Empty paths are ignored. With a maximum of 4 and four entries, adding a new fifth path drops the
// oldest.
void CRecentFileList::Add(const QString& path) {
    if (path.isEmpty())
        return;
    m_files.removeAll(path);
    m_files.prepend(path);
    while (m_files.size() > m_maxSize)
        m_files.removeLast();
}

void CRecentFileList::Remove(int index) {
    if (index >= 0 && index < m_files.size())
        m_files.removeAt(index);
}

// Empty and repeated entries are skipped, so the list may be shorter than the slots read.
void CRecentFileList::ReadList(const RegistryKey& key) {
    m_files.clear();
    for (int i = 0; i < m_maxSize; ++i) {
        const QString path = key.GetString(kSection, EntryName(i));
        if (!path.isEmpty() && !m_files.contains(path))
            m_files.append(path);
    }
}

bool CRecentFileList::WriteList(RegistryKey& key) const {
    bool written = true;
    // Slots past the end are cleared so a shorter list does not bring back old entries.
    for (int i = 0; i < m_maxSize; ++i)
        written = key.WriteString(kSection, EntryName(i), m_files.value(i)) && written;
    return written;
}
