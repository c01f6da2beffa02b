#pragma once
#include "ladder/EditorOpening.h"

#include <QPlainTextEdit>
#include <QString>

class CTextBox;

// The in-place editor of a network title, a network comment or a program unit title. Every change goes into the
// box at once; comments and unit titles grow with their text, a title ends on Enter; Escape ends as if the editor
// had never opened: the text, the undo history and the modified flag as they were. Text stops at 1024 characters.
// It deletes itself when it loses the focus, or hands the focus back to the view when it ends by a key.
class CInPlaceEdit : public QPlainTextEdit {
public:
    static constexpr int kMaxLength = 1024;

    // Shows the editor over `deviceRect` of the view (width + 2) with the focus and the caret at the end; `opening`
    // is what opening it changed.
    CInPlaceEdit(CTextBox& box, QWidget* view, const QRect& deviceRect, EditorOpening opening);
    ~CInPlaceEdit() override;

    // Commits as a focus loss does; later calls do nothing.
    void Close();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void OnUpdate();
    // The box's text form: lines end with CR LF.
    QString BoxText() const;
    void MarkChanged();
    // Hides the editor and hands the focus back, the box to be laid out again; later calls do nothing.
    void End();

    CTextBox& m_box;
    EditorOpening m_opening;
    const QString m_opened;
    QString m_accepted;
    bool m_closed = false;
};
