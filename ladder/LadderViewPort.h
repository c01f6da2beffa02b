#pragma once
#include <QString>

class CLadderNode;
class CTextBox;
class QWidget;
struct CPoint;
struct CRect;

// What the ladder models ask of the view they were called from, which they cannot reach themselves (they link
// no widgets): the GUI installs the port, tests a recording one. Without one nothing happens.
class LadderViewPort {
public:
    virtual ~LadderViewPort() = default;
    // Shows the cursor resource of that id over the view until the next mouse move sets its own.
    virtual void SetCursor(QWidget* view, int cursorId) = 0;
    // Paints the view at once, so that what was just added is laid out before it is edited.
    virtual void PaintNow(QWidget* view) = 0;
    // Opens the in-place editor of the text box over `documentRect` (document coordinates).
    virtual void BeginTextEdit(QWidget* view, CTextBox& box, const CRect& documentRect);
    // Opens the element entry popup for the slot or element with its top-left at `documentAnchor`.
    virtual void OpenEntryPopup(QWidget* view, CLadderNode& node, const CPoint& documentAnchor,
                                const QString& initialText);
    // Opens the C source of the user instruction of that id, when the program has one.
    virtual void OpenUserInstSource(QWidget* view, int userInstId);

    // Null installs none. The port must outlive its installation.
    static void Install(LadderViewPort* port);
    static LadderViewPort* Installed();
};
