#pragma once
#include "platform/widgets/TemplateDialog.h"
#include "project/ProjectSettingValues.h"

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class ResourceLibrary;

// The project settings dialog (template 238): user program version, upload permission with its password,
// and description, beside the archive date and MD5 of the project file. It edits a copy; after IDOK the
// caller copies GetProjectSetting() into the project's settings and sets the project's modified flag.
class CProjectSettingDlg {
public:
    static constexpr int kTemplateId = 238;
    static constexpr int kMaxPasswordLength = 16;
    static constexpr int kMaxDescriptionLength = 1024;

    // projectHasPath: the project has been read or written, so its date and MD5 are known.
    CProjectSettingDlg(ResourceLibrary& resources, const ProjectSettingValues& setting, bool projectHasPath,
                       QWidget* parent = nullptr);

    // IDOK or IDCANCEL.
    int DoModal() { return m_template.DoModal(); }
    const ProjectSettingValues& GetProjectSetting() const { return m_setting; }

private:
    void ShowArchiveInfo(ResourceLibrary& resources, bool projectHasPath);
    void OnAllowUpload(bool allowed);
    void OnOK();

    TemplateDialog m_template;
    ProjectSettingValues m_setting;
    QLineEdit* m_version;
    QCheckBox* m_allowUpload;
    QLineEdit* m_password;
    QPlainTextEdit* m_description;
};
