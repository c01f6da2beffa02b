/*
 * Fixture helpers for project document tests. The constructor copies the shipped catalog into a
 * temporary program folder. SetUp loads string resources from the built program and routes prompt
 * text through them, and TearDown undoes that routing. The helpers write and read work files,
 * answer message boxes, collect shown prompt texts and check that a document is closed.
 */
#include "tests/project/ProjectDocumentTest.h"

#include "platform/PromptPort.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include "tests/support/TestPaths.h"

namespace {

// The shipped catalog is laid out as the program folder holds it.
QString CopyOfCatalog(const QTemporaryDir& folder) {
    const QDir source(TestPaths::Source(u"/catalog"));
    QDirIterator files(source.path(), QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString relative = source.relativeFilePath(files.next());
        const QString target = folder.filePath(relative);
        // QFile::copy does not create folders, so each target's parent path is made first.
        QDir().mkpath(QFileInfo(target).path());
        QFile::copy(files.filePath(), target);
    }
    return folder.path();
}

} // namespace

// Members are built in declaration order, so m_programDir must be declared before m_programFolder
// for the copy to have a folder.
ProjectDocumentTest::ProjectDocumentTest() : m_programFolder(CopyOfCatalog(m_programDir)) {}

void ProjectDocumentTest::SetUp() {
    {
        // The override ends at the closing brace, so only the resource load reads from the built
        // program.
        const ProgramFolder::ScopedOverride builtProgram(TestPaths::BuiltProgram());
        ASSERT_TRUE(m_resources.Load(QStringLiteral("Pelmira"))) << m_resources.ErrorString().toStdString();
    }
    // The loader captures this, so TearDown resets it before the fixture goes away.
    PromptPort::SetStringLoader([this](int id) { return m_resources.LoadString(id); });
    m_document.SetShell(&m_shell);
}

void ProjectDocumentTest::TearDown() {
    PromptPort::ResetStringLoader();
}

QString ProjectDocumentTest::WriteWorkFile(const QString& name, const QByteArray& bytes) const {
    QFile file(WorkFile(name));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    // The QFile closes as the function returns, so the bytes are on disk when the caller uses the
    // path.
    return file.fileName();
}

QByteArray ProjectDocumentTest::ReadFile(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

void ProjectDocumentTest::AnswerMessages(int count) {
    for (int i = 0; i < count; ++i)
        m_prompts.AnswerMessageBox(IDOK);
}

QStringList ProjectDocumentTest::ShownTexts() const {
    QStringList texts;
    for (const ShownPrompt& prompt : m_prompts.Shown())
        texts << prompt.text;
    return texts;
}

QStringList ProjectDocumentTest::Texts(std::initializer_list<int> ids) const {
    QStringList texts;
    for (const int id : ids)
        texts << m_resources.LoadString(id);
    return texts;
}

void ProjectDocumentTest::MakeNewProject(int modelId) {
    m_shell.chosenId = modelId;
    ASSERT_TRUE(m_document.NewProject());
}

void ProjectDocumentTest::ExpectClosed(CProjectManager& document) const {
    EXPECT_EQ(document.GetCurrentModel(), nullptr);
    EXPECT_FALSE(document.IsModified());
    EXPECT_EQ(document.GetFormatVersion(), CProjectManager::kFormatVersion);
    ExpectEmptyWatchTables(document);
    EXPECT_TRUE(document.GetSymbolTables().GetTables().IsEmpty());
}

void ProjectDocumentTest::ExpectEmptyWatchTables(CProjectManager& document) {
    // A closed document still holds four watch tables, each of them empty.
    EXPECT_EQ(document.GetMonitorTables().Tables.GetCount(), 4);
    for (const CAddrMonitorTable* table : document.GetMonitorTables().Tables)
        EXPECT_TRUE(table->Nodes.IsEmpty());
}

TEST_F(ProjectDocumentTest, ModifiedEditorsMarkTheProjectModified) {
    // Both values are tried, each from a cleared flag, so the project's flag must follow the
    // editors' state both ways.
    for (const bool editorsModified : {false, true}) {
        m_shell.documentsModified = editorsModified;
        m_document.SetModified(false);
        EXPECT_TRUE(m_document.UpdateModifiedFromDocuments());
        EXPECT_EQ(m_document.IsModified(), editorsModified);
    }
}
