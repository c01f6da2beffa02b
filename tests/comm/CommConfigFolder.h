/*
 * Gives each test its own temporary folder and redirects ProgramFolder to it for the object's
 * lifetime. Its helpers read and write comm.config in that folder.
 */
#pragma once
#include "platform/ProgramFolder.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// A program folder of the test's own, so "comm.config" is never shared.
class CommConfigFolder {
public:
    CommConfigFolder() : m_override(m_folder.path()) {}

    QString ConfigPath() const { return m_folder.filePath(QStringLiteral("comm.config")); }
    bool ConfigExists() const { return QFile::exists(ConfigPath()); }

    void WriteConfig(const QByteArray& bytes) const {
        QFile file(ConfigPath());
        // ASSERT_* in a void helper returns only from WriteConfig, not from the calling test.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }

    QByteArray ReadConfig() const {
        QFile file(ConfigPath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private:
    // Declared before m_override so the folder exists when the override takes its path; in reverse
    // order of destruction, the override ends before the folder is removed.
    QTemporaryDir m_folder;
    ProgramFolder::ScopedOverride m_override;
};
