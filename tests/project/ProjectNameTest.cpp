// A new project, and the names and folders the build and the shell take from the document.
#include "config/model/SerialPortSettings.h"
#include "platform/ProfileFile.h"
#include "tests/project/ProjectDocumentTest.h"

namespace {

using ProjectNameTest = ProjectDocumentTest;

TEST_F(ProjectNameTest, NameLosesTheProjectFileEnding) {
    // Only a lowercase .szp or .bl ending is cut, and only the last one. "a.szp.bl" keeps ".szp",
    // "abc.SZP" keeps its ending, and ".szp" alone leaves an empty name.
    const std::pair<QString, QString> cases[] = {
        {"abc.szp", "abc"},    {"abc.bl", "abc"}, {"abc.txt", "abc.txt"}, {"abc.SZP", "abc.SZP"},
        {"a.szp.bl", "a.szp"}, {".szp", ""},      {"工程.szp", "工程"},
    };
    for (const auto& [name, expected] : cases) {
        m_document.SetName(name);
        EXPECT_EQ(m_document.GetProjectName(), expected) << name.toStdString();
    }
}

TEST_F(ProjectNameTest, ProjectDirIsTheFileFolderWithSeparator) {
    // Before a path is set the folder is empty. Afterwards it is the file's folder with a trailing
    // slash, and the build folder is that folder plus the name without its ending:
    // "/home/user/work/" + "a".
    EXPECT_EQ(m_document.GetProjectDir(), "");
    m_document.SetPath(QStringLiteral("/home/user/work/a.szp"));
    m_document.SetName(QStringLiteral("a.szp"));
    EXPECT_EQ(m_document.GetProjectDir(), "/home/user/work/");
    EXPECT_EQ(m_document.GetBuildDir(), "/home/user/work/a");
}

TEST_F(ProjectNameTest, NewProjectIsUnnamedWithTheModelChosenAndTheInstallationsPassword) {
    // The installation's config.ini in the program folder supplies the default upload password. It
    // replaces the fresh-document default "592613" checked further down.
    ProfileFile(m_programDir.filePath(QStringLiteral("config.ini")))
        .WriteString(QStringLiteral("Upload"), QStringLiteral("DefaultPassword"), QStringLiteral("site-pw"));
    QStringList log;
    m_document.SetExtension(std::make_unique<RecordingExtension>(log));
    // A stale description and upload flag, so the checks below show that a new project resets them
    // rather than keeping the old values.
    m_document.GetSetting().Description = QStringLiteral("old");
    m_document.GetSetting().AllowUpload = true;

    MakeNewProject(3140);

    EXPECT_EQ(m_document.GetProjectName(), "未命名");
    EXPECT_EQ(m_document.GetCurrentModel()->ID, 3140);
    EXPECT_TRUE(m_document.IsModified());
    EXPECT_TRUE(m_document.GetPath().isEmpty());
    EXPECT_EQ(m_document.GetSetting().UploadPassword, "site-pw");
    EXPECT_EQ(m_document.GetSetting().Version, 1);
    EXPECT_TRUE(m_document.GetSetting().Description.isEmpty());
    EXPECT_FALSE(m_document.GetSetting().AllowUpload);
    // The extension sees the catalog load first and the new-project call second.
    EXPECT_EQ(log, QStringList({"catalogs", "new"}));
    EXPECT_FALSE(m_document.GetSystemConfig().Block() == SystemConfigBlock{}); // factory defaults
}

TEST_F(ProjectNameTest, NewProjectLoadsTheModelsCatalogsAndItsPortDefaults) {
    MakeNewProject(3140);
    EXPECT_GT(m_document.GetConfigCollection().AddrTypeTable.GetCount(), 0);
    // ASSERT because the two port checks below read ports 0 and 1 of this model.
    ASSERT_EQ(m_document.GetConfigCollection().HardwareConfig.SerialPorts.GetCount(), 2);
    const SystemConfigBlock& block = m_document.GetSystemConfig().Block();
    EXPECT_EQ(SerialPortSettings::Load(block, 0).Get(SerialPortSettings::DataBits), 7);
    EXPECT_EQ(SerialPortSettings::Load(block, 1).Get(SerialPortSettings::WorkMode), 2);
}

TEST_F(ProjectNameTest, CancelledNewProjectChangesNothing) {
    // A chosen ID of 0 makes the shell's model choice a cancel. NewProject then returns false and
    // leaves the name, model and modified flag as they were.
    m_shell.chosenId = 0;
    m_document.SetName(QStringLiteral("keep.szp"));
    EXPECT_FALSE(m_document.NewProject());
    EXPECT_EQ(m_document.GetName(), "keep.szp");
    EXPECT_EQ(m_document.GetCurrentModel(), nullptr);
    EXPECT_FALSE(m_document.IsModified());
}

TEST_F(ProjectNameTest, UserSourcesGoToTheBuildFolder) {
    EXPECT_TRUE(m_document.CopyUserSources()); // nothing to write
    QStringList log;
    m_document.SetExtension(std::make_unique<RecordingExtension>(log));
    m_document.SetPath(QStringLiteral("/p/x.szp"));
    m_document.SetName(QStringLiteral("x.szp"));
    EXPECT_TRUE(m_document.CopyUserSources());
    // The copy goes to the build folder, "/p/" plus the name without ".szp".
    EXPECT_EQ(log, QStringList{"copy /p/x"});
}

TEST_F(ProjectNameTest, FreshDocumentHoldsNoProject) {
    // Built outside the fixture, so it shows the constructor's defaults rather than anything the
    // fixture set up.
    CProjectManager fresh;
    ExpectClosed(fresh);
    EXPECT_TRUE(fresh.GetPath().isEmpty());
    EXPECT_EQ(fresh.GetSetting().Version, 1);
    EXPECT_EQ(fresh.GetSetting().UploadPassword, "592613");
    EXPECT_FALSE(fresh.GetSetting().AllowUpload);
    EXPECT_EQ(fresh.GetSystemConfig().Block(), SystemConfigBlock{});
    EXPECT_EQ(fresh.GetSoftwareConfig().EditorOption().displayFlags, 2);
}

TEST_F(ProjectNameTest, AccessorGivesTheInstalledDocument) {
    EXPECT_EQ(GetProjectManager(), &m_document);
    {
        CProjectManager other;
        // The scope installs other as the current document and puts the previous one back when the
        // block ends.
        const ProjectManagerScope current(&other);
        EXPECT_EQ(GetProjectManager(), &other);
    }
    EXPECT_EQ(GetProjectManager(), &m_document);
    EXPECT_EQ(GetProgramDir(), m_programDir.path());
}

} // namespace
