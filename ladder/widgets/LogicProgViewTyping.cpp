// Typing in the ladder view: the in-place editors of operands and texts, the element entry popup and the
// source of a user instruction, which the models open through the view's port.
#include "ladder/CLadderNode.h"
#include "ladder/EnteredElement.h"
#include "ladder/OpenTextEdit.h"
#include "ladder/dialogs/BeginTextEdit.h"
#include "ladder/dialogs/CLadderNodeDlg.h"
#include "ladder/widgets/CLogicProgView.h"

namespace {

// One opener shared by every view, held in a function-local static. It stays empty until
// SetUserInstSourceOpener sets it.
std::function<void(int)>& UserInstSourceOpener() {
    static std::function<void(int)> opener;
    return opener;
}

} // namespace

// Replaces the opener for all views at once. An empty function makes OpenUserInstSource do
// nothing.
void CLogicProgView::SetUserInstSourceOpener(std::function<void(int userInstId)> opener) {
    UserInstSourceOpener() = std::move(opener);
}

// Moves the box's document rectangle into viewport coordinates, keeping its width and height, and
// hands it to the free BeginTextEdit.
void CLogicProgView::BeginTextEdit(CTextBox& box, const CRect& documentRect) {
    const QPoint topLeft = ToViewport(documentRect.TopLeft());
    ::BeginTextEdit(m_resources, box, viewport(), QRect(topLeft, QSize(documentRect.Width(), documentRect.Height())));
}

// Any open text edit is ended before the popup opens. When an element is entered, the callback
// places it at `target`, invalidates the view, and gives the popup the refusal text that
// PlaceEnteredElement returned.
void CLogicProgView::OpenEntryPopup(CLadderNode& node, const CPoint& documentAnchor, const QString& initialText) {
    OpenTextEdit::End();
    m_entryPopup = CLadderNodeDlg::Open(m_resources, node, viewport(), ToViewport(documentAnchor), initialText,
                                        [this](std::unique_ptr<CLadderNode> element, CLadderNode& target) {
                                            const QString refusal = PlaceEnteredElement(std::move(element), target);
                                            Invalidate();
                                            return refusal;
                                        });
}

CLadderNodeDlg* CLogicProgView::EntryPopup() const {
    return m_entryPopup;
}

void CLogicProgView::OpenUserInstSource(int userInstId) {
    if (UserInstSourceOpener())
        UserInstSourceOpener()(userInstId);
}

// Before a command that this target handles (the probe succeeds), an open text edit is ended. The
// exception is a clipboard or select-all command going to a focused editor: for example, Paste
// with an operand combo focused leaves the edit open.
bool CLogicProgView::OnCmdMsg(unsigned id, CmdMsg kind, CCmdUI* ui) {
    const bool sentToEditor =
        (id == kCopy || id == kCut || id == kPaste || id == kDelete || id == kSelectAll) && FocusedEditor(this);
    if (kind == CmdMsg::Command && !sentToEditor && CCmdTarget::OnCmdMsg(id, CmdMsg::Probe, nullptr))
        OpenTextEdit::End();
    return CCmdTarget::OnCmdMsg(id, kind, ui);
}
