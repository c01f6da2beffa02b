#pragma once
#include <QDialog>

class CResourceToolBar;
class CToolbarManager;
class QListWidget;
class QPushButton;

// The toolbar customisation (command 32770): shows or hides each toolbar, resets a toolbar to its resource
// buttons, creates and deletes user-defined toolbars, adds commands to a toolbar or removes them, and gives a
// command one of the user images.
class CToolbarCustomizeDlg : public QDialog {
    Q_OBJECT
public:
    CToolbarCustomizeDlg(CToolbarManager& toolbars, QWidget* parent);

    QListWidget* ToolbarList() const { return m_toolbarList; }
    QListWidget* CommandList() const { return m_commandList; }
    QListWidget* UserImageList() const { return m_imageList; }

    void OnNewToolbar();
    void OnDeleteToolbar();
    void OnResetToolbar();
    void OnAddCommand();
    void OnRemoveCommand();
    void OnSetImage();

private:
    void FillToolbars();
    void FillCommands();
    CResourceToolBar* SelectedToolbar() const;
    unsigned SelectedCommand() const;
    void UpdateButtons();

    CToolbarManager& m_toolbars;
    QListWidget* m_toolbarList;
    QListWidget* m_commandList;
    QListWidget* m_imageList;
    QPushButton* m_newButton;
    QPushButton* m_deleteButton;
    QPushButton* m_resetButton;
    QPushButton* m_addButton;
    QPushButton* m_removeButton;
    QPushButton* m_imageButton;
};
