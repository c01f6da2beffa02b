#pragma once
#include "ladder/CFindInfo.h"
#include "platform/widgets/TemplateControl.h"

#include <QString>

class CDlgFindReplaceGo;
class QAbstractButton;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;

// What the find and replace pages share: the find text, the options recorded into the criteria, the direction
// list, the disabled network range, the collapsed options and Cancel.
class FindPageBase {
public:
    FindPageBase(CDlgFindReplaceGo& dialog, int templateId);
    virtual ~FindPageBase() = default;
    FindPageBase(const FindPageBase&) = delete;
    FindPageBase& operator=(const FindPageBase&) = delete;

    QWidget* Widget() const { return m_page; }
    bool IsCollapsed() const { return m_collapsed; }
    QComboBox* FindTextCombo() const { return m_findText; }

protected:
    // The page's control of that id; a hidden stand-in when the template lacks it.
    template <class T> T* Control(int id) const {
        return TemplateControl::Find<T>(*m_page, id, [](const QString& name) {
            qWarning("Find page control %s is missing", qPrintable(name));
        });
    }
    // A check box or radio button of the page; a hidden stand-in when the template lacks it.
    QAbstractButton* Button(int id) const;
    // The options as they are set now, with the find text as typed.
    CFindInfo ReadCriteria() const;
    // The find text's check: false, after message 478, when it is empty.
    static bool CheckFindText(const QString& text);
    void FillDirections(const QString& up, const QString& down, quint16 selected);
    void SetOptionsLabel();
    void HideAll(std::initializer_list<int> ids);
    void CheckAll(std::initializer_list<int> ids);
    // Toggles the collapsed options and resizes the dialog to match.
    void ToggleCollapsed();

    CDlgFindReplaceGo& m_dialog;
    QWidget* m_page;
    QComboBox* m_findText;
    QComboBox* m_direction;
    QLabel* m_optionsLabel;
    bool m_collapsed = false;
    // Exchanged with the two disabled range edits.
    int m_firstNetwork = 1;
    int m_lastNetwork = 100;
};
