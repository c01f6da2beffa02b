#pragma once
#include "codegen/CUserInst.h"
#include "platform/ObjectList.h"
#include "platform/widgets/TemplateDialog.h"

#include <QString>
#include <vector>

class CodeProjectExtension;
class QListWidget;
class ResourceLibrary;

// Moves user instructions between projects through a library file (template 227): export writes the checked
// instructions of the project, import adds the checked ones of the file. The list is sorted by its
// "name:comment" lines, and that order governs what is written or imported. Import refuses, importing nothing,
// what would clash with the project or among the chosen ones.
class CUserInstLibDlg {
public:
    static constexpr int kTemplateId = 227;
    enum Mode { Import = 0, Export = 1 };

    CUserInstLibDlg(ResourceLibrary& resources, Mode mode, QString path, CodeProjectExtension& code,
                    QWidget* parent = nullptr);

    // IDOK when the file was written or the instructions imported, else IDCANCEL.
    int DoModal() { return m_template.DoModal(); }

private:
    void OnInitDialog();
    // Reads the library file; a file that cannot be read or is damaged shows why and lists nothing.
    void ReadLibrary();
    void AddLine(CUserInst* inst);
    void CheckAll(bool checked);
    void OnOK();
    std::vector<CUserInst*> CheckedInOrder() const;
    bool ExportChosen(const std::vector<CUserInst*>& chosen);
    bool ImportChosen(const std::vector<CUserInst*>& chosen);

    TemplateDialog m_template;
    Mode m_mode;
    QString m_path;
    CodeProjectExtension& m_code;
    QListWidget* m_list;
    // Import: what the file holds, until it joins the project or goes with the dialog.
    CObjectList<CUserInst> m_read;
};
