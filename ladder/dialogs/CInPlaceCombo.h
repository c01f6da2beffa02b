#pragma once
#include <QComboBox>
#include <QPointer>
#include <QString>

class CComboEdit;
class CTextBox;
class ResourceLibrary;

// The in-place editor of a ladder node's operand: an editable combo over the operand offering the user symbols
// of the operand's width, with the allowed ranges in a tip. Enter or a focus loss commits the text as one undo
// step 466; a name that is neither an operand nor a symbol asks for a symbol definition first. Escape leaves the
// operand and the project's modified flag as they were. It deletes itself once ended, the keyboard focus back on
// the view.
class CInPlaceCombo : public QComboBox {
public:
    // Shows the editor over `deviceRect` of the view (width + 10, wider when the operand needs it to show whole;
    // height + 80) with the focus in its edit.
    CInPlaceCombo(ResourceLibrary& resources, CTextBox& box, QWidget* view, const QRect& deviceRect);
    ~CInPlaceCombo() override;

    CComboEdit* Edit() const { return m_edit; }
    ResourceLibrary& Resources() const { return m_resources; }
    // Commits the edit's text. A symbol definition it needs runs from a queued call unless `defineNow` is false:
    // then an unknown name keeps the operand's text.
    void Commit(bool defineNow = true);

protected:
    // The combo has the focus for its edit, so its keys come here: Enter commits, Escape ends the edit with the
    // operand as it was.
    void keyPressEvent(QKeyEvent* event) override;

private:
    // The least width at which the edit shows the text without scrolling it.
    int WidthShowing(const QString& text) const;
    void FillSymbols();
    // Ends the edit for a command that is not sent to it.
    void EndEdit();
    // The definition asked for an unknown name: the operand takes the defined address, else keeps its text.
    void DefineSymbol(const QString& typed);
    // Marks the project modified and dismisses the combo.
    void Finish();
    // Hides the combo and hands the focus back, the operand to be laid out again.
    void Dismiss();

    ResourceLibrary& m_resources;
    CTextBox& m_box;
    CComboEdit* m_edit;
    bool m_committed = false;
    // Set while a symbol definition waits to run: commits meanwhile neither change the text nor ask again.
    bool m_skipNextCheck = false;
};
