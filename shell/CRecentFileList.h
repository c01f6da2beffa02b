#pragma once
#include <QString>
#include <QStringList>

class RegistryKey;

// The most recently used project files, newest first, kept in the per-user registry key under
// "Recent File List" as "File1", "File2", ...
class CRecentFileList {
public:
    static constexpr int kFirstCommandId = 57616;

    explicit CRecentFileList(int maxSize);

    int GetMaxSize() const { return m_maxSize; }
    int GetSize() const { return static_cast<int>(m_files.size()); }
    // Empty for an index without an entry.
    QString operator[](int index) const { return m_files.value(index); }

    // Puts the path in front, taking it out of its older place; the oldest entry drops off a full list.
    void Add(const QString& path);
    void Remove(int index);

    void ReadList(const RegistryKey& key);
    // False when the registry could not be written.
    bool WriteList(RegistryKey& key) const;

private:
    int m_maxSize;
    QStringList m_files;
};
