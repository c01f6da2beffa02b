#pragma once
#include "platform/widgets/TemplateDialog.h"

class QLineEdit;
class ResourceLibrary;

// Asks for the line the C code editor goes to (template 210). OK takes only an integer.
class CGotoLineDlg {
public:
    static constexpr int kTemplateId = 210;

    explicit CGotoLineDlg(ResourceLibrary& resources, QWidget* parent = nullptr);

    // Shows the line number (1 at first) and, on IDOK, takes the entered one.
    int DoModal();
    int GetLineNumber() const { return m_lineNumber; }
    void SetLineNumber(int line) { m_lineNumber = line; }

private:
    void OnOK();

    TemplateDialog m_template;
    QLineEdit* m_edit;
    int m_lineNumber = 1;
};
