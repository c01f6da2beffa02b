#pragma once
#include "platform/widgets/TemplateDialog.h"

#include <QString>
#include <QtGlobal>

class CCodeProgCollection;
class QLineEdit;
class ResourceLibrary;

// Asks for the name of a new user C file (template 199), titled for a source or a header. OK completes the
// extension of the kind and refuses a name that is no plain file name or that a project file has in any
// letter case.
class CCodeProgDlg {
public:
    static constexpr int kTemplateId = 199;

    CCodeProgDlg(ResourceLibrary& resources, qint32 kind, const CCodeProgCollection& files, QWidget* parent = nullptr);

    // IDOK or IDCANCEL.
    int DoModal() { return m_template.DoModal(); }
    // After OK: the completed name.
    const QString& GetFileName() const { return m_fileName; }

private:
    void OnOK();

    TemplateDialog m_template;
    qint32 m_kind;
    const CCodeProgCollection& m_files;
    QLineEdit* m_edit;
    QString m_fileName;
};
