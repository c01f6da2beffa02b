/*
 * Resolves the program folder from an override guarded by a mutex, and falls back to the running
 * executable's folder when the override is empty. ScopedOverride saves the current override and
 * restores it on destruction.
 */
#include "platform/ProgramFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <mutex>

namespace {
std::mutex g_mutex;
QString g_override;

QString ExecutableFolder() {
    // Without an application object, the folder comes from the /proc/self/exe link, resolved to
    // its target with the last path part cut off.
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath().section(u'/', 0, -2);
}
} // namespace

namespace ProgramFolder {

QString Path() {
    {
        std::lock_guard lock(g_mutex);
        if (!g_override.isEmpty())
            return g_override;
    }
    // The executable's folder is looked up after the lock is released.
    return ExecutableFolder();
}

QString PathWithSeparator() {
    return Path() + u'/';
}

QString File(const QString& relative) {
    return Path() + u'/' + relative;
}

void SetOverride(const QString& folder) {
    std::lock_guard lock(g_mutex);
    // The override is stored absolute and cleaned, so a relative folder is resolved against the
    // current directory at the time of this call.
    g_override = QDir::cleanPath(QDir(folder).absolutePath());
}

void ClearOverride() {
    std::lock_guard lock(g_mutex);
    g_override.clear();
}

ScopedOverride::ScopedOverride(const QString& folder) {
    {
        // The lock is released before SetOverride, which locks the same non-recursive mutex again.
        std::lock_guard lock(g_mutex);
        m_previous = g_override;
    }
    SetOverride(folder);
}

ScopedOverride::~ScopedOverride() {
    std::lock_guard lock(g_mutex);
    g_override = m_previous;
}

} // namespace ProgramFolder
