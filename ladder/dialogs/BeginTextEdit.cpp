/*
 * Opens the fitting in-place editor for a text box. An operand of a ladder node gets the operand
 * combo. Any other text gets the line editor, which is given an opening that carries the undo step
 * of a network title or comment.
 */
#include "ladder/dialogs/BeginTextEdit.h"

#include "ladder/CLadderNode.h"
#include "ladder/CTextBox.h"
#include "ladder/EditorOpening.h"
#include "ladder/OpenTextEdit.h"
#include "ladder/dialogs/CInPlaceCombo.h"
#include "ladder/dialogs/CInPlaceEdit.h"

namespace {

constexpr int kChangeNetworkTitle = 734;
constexpr int kChangeNetworkComment = 735;

} // namespace

QWidget* BeginTextEdit(ResourceLibrary& resources, CTextBox& box, QWidget* view, const QRect& deviceRect) {
    if (box.GetParent() == nullptr)
        return nullptr;
    // One editor at a time: one still open commits first.
    OpenTextEdit::End();
    // Only boxes owned by a ladder node are operands.
    if (dynamic_cast<CLadderNode*>(box.GetParent()))
        return new CInPlaceCombo(resources, box, view, deviceRect);
    // Any kind other than a network title or comment passes step 0.
    const int step = box.GetKind() == CTextBox::NetworkTitle     ? kChangeNetworkTitle
                     : box.GetKind() == CTextBox::NetworkComment ? kChangeNetworkComment
                                                                 : 0;
    return new CInPlaceEdit(box, view, deviceRect, EditorOpening(box, step));
}
