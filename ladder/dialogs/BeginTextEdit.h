#pragma once
#include <QRect>

class CTextBox;
class QWidget;
class ResourceLibrary;

// Starts editing a text box in place over `deviceRect` of the view: an operand of a node in the operand combo,
// any other text in the title editor. A network title or comment records its undo step (734, 735) now, before
// the user types; Escape in the editor takes it back. A box without a parent is not edited. Answers the editor, or
// null.
QWidget* BeginTextEdit(ResourceLibrary& resources, CTextBox& box, QWidget* view, const QRect& deviceRect);
