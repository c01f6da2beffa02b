#pragma once
#include "platform/widgets/CXInfoTip.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>

class CLadderNode;
class CLadderNodeMenu;
class QDialog;
class QLineEdit;
class QPushButton;
class ResourceLibrary;

// The element entry popup (template 159): a frameless child of the ladder view at a slot or element, where the
// user types one instruction in instruction-list form or picks it from the category menu. OK makes the element
// and hands it to the placement; the popup deletes itself when the focus leaves it, showing then the refusal
// the placement reported. Closed by its own keys or buttons, it hands the keyboard focus back to the view first. While
// it is open, it is the view's open editor (see OpenTextEdit.h).
class CLadderNodeDlg : public QObject {
public:
    static constexpr int kTemplateId = 159;

    // Puts the new element at the slot, or in place of the element, as one undo step; answers the refusal
    // text, empty when placed.
    using Placement = std::function<QString(std::unique_ptr<CLadderNode> element, CLadderNode& target)>;

    // Opens the popup over the view with its top-left at `anchor` (view coordinates). The popup owns itself;
    // null when the template does not load.
    static CLadderNodeDlg* Open(ResourceLibrary& resources, CLadderNode& target, QWidget* view, QPoint anchor,
                                const QString& initialText, Placement placement);

    QWidget* Widget() const;
    QLineEdit* Edit() const { return m_edit; }
    QPushButton* MenuButton() const { return m_menuButton; }
    CLadderNodeMenu* Menu() const { return m_menu; }
    const CXInfoTip& Tip() const { return *m_tip; }

    void OnOK();
    // Takes the node type of a menu item into the edit.
    void OnMenuChoice(int nodeTypeId);
    // What losing the focus does: the popup shows a refusal, then deletes itself. Later calls do nothing.
    void Close();

private:
    CLadderNodeDlg(QDialog* dialog, ResourceLibrary& resources, CLadderNode& target, Placement placement);
    ~CLadderNodeDlg() override;

    void OnInitDialog(const QString& initialText);
    void ShowTip(const QString& text);
    // The element of the text: as typed, else upper-cased; null with the tip set when neither makes one.
    std::unique_ptr<CLadderNode> CreateElement(const QString& text);
    void OnFocusChanged(QWidget* now);
    bool eventFilter(QObject* watched, QEvent* event) override;

    QPointer<QDialog> m_dialog;
    CLadderNode& m_target;
    Placement m_placement;
    QLineEdit* m_edit;
    QPushButton* m_menuButton;
    CLadderNodeMenu* m_menu;
    CXInfoTip* m_tip; // owned by the dialog
    bool m_closing = false;
    QString m_errorText;
};
