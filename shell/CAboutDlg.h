#pragma once
#include "platform/widgets/TemplateDialog.h"

// The About box, dialog 100 of the resource library, showing the version text of "version.txt".
class CAboutDlg {
public:
    static constexpr int kTemplateId = 100;
    static constexpr int kVersionTextId = 1251;
    // More than a version text ever needs; a larger file is read up to here.
    static constexpr qint64 kMaxVersionFileSize = 64 * 1024;

    CAboutDlg(ResourceLibrary& resources, QWidget* parent = nullptr);

    // IDOK when closed with OK, else IDCANCEL; a library without the template shows nothing.
    int DoModal() { return m_template.DoModal(); }
    QDialog& GetDialog() const { return m_template.Dialog(); }

private:
    void OnInitDialog();

    TemplateDialog m_template;
};
