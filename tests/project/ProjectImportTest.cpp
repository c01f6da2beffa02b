// Projects imported from IL text files and, through the converter, from PMW project files.
#include "platform/TextCodec.h"
#include "project/base/DefaultUploadPassword.h"
#include "tests/project/ProjectDocumentTest.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

using Result = CProjectManager::ImportResult;

// The model the import chooses; the changed project before it is of model 3140, so a model kept
// from it would show.
constexpr int kImportModel = 3120;

class ProjectImportTest : public ProjectDocumentTest {
protected:
    // A project of another model whose settings and configuration the user changed, closed as the shell closes
    // it, then the import's model chosen.
    void CloseChangedProjectAndChooseModel() {
        MakeNewProject(3140);
        // Each change differs from a new project's values, so ExpectImported can show the import
        // did not keep them.
        m_document.GetSetting().UploadPassword = QStringLiteral("own");
        m_document.GetSetting().Version = 7;
        m_document.GetSystemConfig().Block().SetU16(SystemConfigLayout::kRetentiveRanges, 99);
        m_document.GetSystemConfig().Block().SetU8(SystemConfigLayout::kSerialPortOffsets[0], 0x55);
        m_document.CloseProject();
        // The catalog is loaded again after the close and the import's model looked up in it.
        m_document.GetDeviceTypes().LoadDeviceTypes();
        m_document.SetCurrentModel(m_document.GetDeviceTypes().FindDeviceType(kImportModel));
        ASSERT_NE(m_document.GetCurrentModel(), nullptr);
    }

    // What a new project of the import's model starts with.
    SystemConfigBlock FactoryBlock() {
        // A separate document with its own shell, current only inside this function, makes a new
        // project of the import's model to compare against.
        CProjectManager fresh;
        const ProjectManagerScope current(&fresh);
        FakeProjectShell shell;
        shell.chosenId = kImportModel;
        fresh.SetShell(&shell);
        EXPECT_TRUE(fresh.NewProject());
        return fresh.GetSystemConfig().Block();
    }

    void ExpectImported(const QString& ilText) {
        // Exactly one generate call, carrying the IL text as read.
        EXPECT_EQ(m_log.filter(QStringLiteral("generate ")), QStringList{"generate " + ilText});
        ASSERT_NE(m_document.GetCurrentModel(), nullptr);
        EXPECT_EQ(m_document.GetCurrentModel()->ID, kImportModel);
        EXPECT_EQ(m_document.GetName(), m_resources.LoadString(646));
        EXPECT_EQ(m_document.GetSetting().UploadPassword, DefaultUploadPassword());
        EXPECT_EQ(m_document.GetSetting().Version, 1);
        // The configuration block equals a new project's, not the changed one from before the
        // close.
        EXPECT_TRUE(m_document.GetSystemConfig().Block() == FactoryBlock());
        const CObjectList<CSymbolTable>& tables = m_document.GetSymbolTables().GetTables();
        // The first table is the system's and exactly one user table follows, at the end.
        ASSERT_FALSE(tables.IsEmpty());
        EXPECT_TRUE(tables.GetHead()->IsSystem());
        EXPECT_FALSE(tables.GetTail()->IsSystem());
        EXPECT_EQ(std::count_if(tables.begin(), tables.end(), [](const CSymbolTable* t) { return !t->IsSystem(); }),
                  1);
    }

    void ExpectClosedAndEmpty() {
        ExpectClosed(m_document);
        // The extension was cleared, so nothing from the failed import stays in it.
        EXPECT_TRUE(m_log.contains(QStringLiteral("clear")));
        EXPECT_TRUE(m_document.GetPath().isEmpty());
    }

    // The program folder and the system's folder for temporary files hold no IL file of the conversion.
    void ExpectNoIlFileLeft(const QString& ilPath) {
        EXPECT_FALSE(ilPath.isEmpty());
        // The IL file's whole folder must be gone, not just the file.
        EXPECT_FALSE(QFileInfo::exists(QFileInfo(ilPath).path())) << ilPath.toStdString();
        EXPECT_FALSE(QFileInfo::exists(m_programDir.filePath(QStringLiteral("tmp.il"))));
    }

    void UseExtension(bool generates) {
        m_document.SetExtension(std::make_unique<RecordingExtension>(m_log, generates));
    }

    QStringList m_log;
};

TEST_F(ProjectImportTest, IlTextBuildsAProjectOfTheChosenModelWithNewProjectSettings) {
    UseExtension(true);
    CloseChangedProjectAndChooseModel();
    const QString text = QStringLiteral("LD X0\r\nOUT Y0 ;输出\r\nEND");
    // The file is written through TextCodec::ToAnsi, and the extension must receive the original
    // text, the Chinese comment included.
    const QString path = WriteWorkFile(QStringLiteral("prog.LST"), TextCodec::ToAnsi(text));

    EXPECT_EQ(m_document.ImportIlText(path), Result::Imported);

    ExpectImported(text);
    // The imported project has no path yet, as it has not been saved.
    EXPECT_TRUE(m_document.GetPath().isEmpty());
    EXPECT_TRUE(m_prompts.Shown().isEmpty());
}

TEST_F(ProjectImportTest, FailedIlImportLeavesTheProjectClosedAndEmpty) {
    UseExtension(false);
    CloseChangedProjectAndChooseModel();
    // The extension is told to refuse the generation, so the import fails after the file was read.
    EXPECT_EQ(m_document.ImportIlText(WriteWorkFile(QStringLiteral("bad.lst"), "LD X0\r\nXYZ")), Result::Failed);
    ExpectClosedAndEmpty();
}

TEST_F(ProjectImportTest, IlFileThatDoesNotReadImportsNothing) {
    const struct {
        const char* name;
        bool folder;
    } cases[] = {{"missing.lst", false}, {"folder.lst", true}};
    // Each case sets everything up again on the same document, with the log cleared so the checks
    // see only this case.
    for (const auto& c : cases) {
        m_log.clear();
        UseExtension(true);
        CloseChangedProjectAndChooseModel();
        if (c.folder)
            QDir(m_work.path()).mkdir(QString::fromLatin1(c.name));
        EXPECT_EQ(m_document.ImportIlText(WorkFile(QString::fromLatin1(c.name))), Result::Failed) << c.name;
        EXPECT_TRUE(m_log.filter(QStringLiteral("generate")).isEmpty()) << c.name;
        ExpectClosedAndEmpty();
    }
}

TEST_F(ProjectImportTest, PmwProjectIsConvertedByFileNamesInAFolderOfItsOwn) {
    UseExtension(true);
    CloseChangedProjectAndChooseModel();
    const QString pmwPath = WriteWorkFile(QStringLiteral("工程 一.pmw"), "PMW");
    QByteArray pmwSeen;
    QString ilPath;
    // The converter gets both paths as 8-bit names and reports success with 1; this one writes the
    // IL text where it is told.
    m_document.SetPmwConverter([&](const char* pmw, const char* il) {
        pmwSeen = pmw;
        ilPath = QFile::decodeName(il);
        QFile file(ilPath);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(TextCodec::ToAnsi(QStringLiteral("LD X000\r\nOUT Y000 ;灯\r\nEND")));
        return 1;
    });

    EXPECT_EQ(m_document.ImportPmwProject(pmwPath), Result::Imported);

    // The PMW name holds a space and non-ASCII text, so it must arrive as QFile::encodeName gives
    // it.
    EXPECT_EQ(pmwSeen, QFile::encodeName(pmwPath));
    EXPECT_EQ(QFileInfo(ilPath).fileName(), QStringLiteral("tmp.il"));
    // The IL file is named tmp.il but placed outside the program folder.
    EXPECT_NE(QFileInfo(ilPath).path(), m_programDir.path());
    ExpectImported(QStringLiteral("LD X000\r\nOUT Y000 ;灯\r\nEND"));
    ExpectNoIlFileLeft(ilPath);
}

TEST_F(ProjectImportTest, RefusedConversionLeavesTheProjectClosedAndNoIlFile) {
    UseExtension(true);
    CloseChangedProjectAndChooseModel();
    QString ilPath;
    m_document.SetPmwConverter([&](const char*, const char* il) {
        // A converter that wrote part of its file before it gave up.
        ilPath = QFile::decodeName(il);
        QFile file(ilPath);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("LD X0");
        // Returning 0 reports the conversion as failed, so the part written must be removed
        // unread.
        return 0;
    });

    EXPECT_EQ(m_document.ImportPmwProject(WriteWorkFile(QStringLiteral("bad.pmw"), "PMW")), Result::Failed);

    EXPECT_TRUE(m_log.filter(QStringLiteral("generate")).isEmpty());
    ExpectClosedAndEmpty();
    ExpectNoIlFileLeft(ilPath);
}

TEST_F(ProjectImportTest, WithoutConverterNothingIsImported) {
    UseExtension(true);
    CloseChangedProjectAndChooseModel();
    // No converter was set, so the PMW file cannot be turned into IL text.
    EXPECT_EQ(m_document.ImportPmwProject(WriteWorkFile(QStringLiteral("a.pmw"), "PMW")), Result::Failed);
    ExpectClosedAndEmpty();
}

} // namespace
