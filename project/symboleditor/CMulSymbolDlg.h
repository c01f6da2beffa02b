#pragma once
#include "platform/widgets/TemplateDialog.h"

class QLineEdit;
class ResourceLibrary;

// Asks how many empty rows the symbol table editor inserts (template 241); "10" is proposed.
class CMulSymbolDlg {
public:
    static constexpr int kTemplateId = 241;
    static constexpr int kMaxTextLength = 16;
    // More rows than this at once are refused: the sixteen digits the edit takes would keep the program busy
    // for hours.
    static constexpr int kMaxCount = 100000;

    explicit CMulSymbolDlg(ResourceLibrary& resources, QWidget* parent = nullptr);

    // IDOK or IDCANCEL.
    int DoModal();
    // The rows to insert: 0 after Cancel, an empty text or one that does not start with a number.
    int GetCount() const { return m_count; }

private:
    void OnOK();

    TemplateDialog m_template;
    QLineEdit* m_edit;
    int m_count = 0;
};
