#pragma once
#include <QString>
#include <memory>

class QDialog;
class QWidget;
class ResourceLibrary;

// The About box, dialog 100 of the resource library, showing the version text of "version.txt".
class CAboutDlg {
public:
    static constexpr int kTemplateId = 100;
    static constexpr int kVersionTextId = 1251;
    // More than a version text ever needs; a larger file is read up to here.
    static constexpr qint64 kMaxVersionFileSize = 64 * 1024;

    CAboutDlg(ResourceLibrary& resources, QWidget* parent = nullptr);
    ~CAboutDlg();
    CAboutDlg(const CAboutDlg&) = delete;
    CAboutDlg& operator=(const CAboutDlg&) = delete;

    // The dialog's result, or -1 when the library has no such template.
    int DoModal();
    // Null when the library has no such template.
    QDialog* GetDialog() const { return m_dialog.get(); }

private:
    void OnInitDialog();

    std::unique_ptr<QDialog> m_dialog;
};
