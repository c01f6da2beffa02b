#pragma once
#include "platform/ProgramFolder.h"
#include "platform/widgets/ResourceLibrary.h"
#include "project/CProjectManager.h"
#include "project/ProjectAccess.h"
#include "tests/project/ProjectFakes.h"
#include "tests/support/ScriptedPrompts.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

// A project document of its own, current for the test, over a program folder holding a copy of the shipped
// catalog; message boxes show Pelmira's texts and are answered by script.
class ProjectDocumentTest : public ::testing::Test {
protected:
    ProjectDocumentTest();
    void SetUp() override;
    void TearDown() override;

    // A file in the test's work folder.
    QString WorkFile(const QString& name) const { return m_work.filePath(name); }
    QString WriteWorkFile(const QString& name, const QByteArray& bytes) const;
    static QByteArray ReadFile(const QString& path);

    // Answers the next `count` message boxes with OK.
    void AnswerMessages(int count);
    // The texts of the message boxes shown so far, and those of the given string ids.
    QStringList ShownTexts() const;
    QStringList Texts(std::initializer_list<int> ids) const;

    // Makes a new project for a model of the shipped catalog.
    void MakeNewProject(int modelId);
    // Whether the document is as a closed project leaves it.
    void ExpectClosed(CProjectManager& document) const;
    // Four watch tables without rows.
    static void ExpectEmptyWatchTables(CProjectManager& document);

    QTemporaryDir m_programDir;
    QTemporaryDir m_work;
    ProgramFolder::ScopedOverride m_programFolder;
    ResourceLibrary m_resources;
    ScriptedPrompts m_prompts;
    FakeProjectShell m_shell;
    CProjectManager m_document;
    ProjectManagerScope m_current{&m_document};
};
