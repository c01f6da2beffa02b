#pragma once
class QWidget;

// What the ladder models ask of the view they were called from, which they cannot reach themselves (they link
// no widgets): the GUI installs the port, tests a recording one. Without one nothing happens.
class LadderViewPort {
public:
    virtual ~LadderViewPort() = default;
    // Shows the cursor resource of that id over the view until the next mouse move sets its own.
    virtual void SetCursor(QWidget* view, int cursorId) = 0;
    // Paints the view at once, so that what was just added is laid out before it is edited.
    virtual void PaintNow(QWidget* view) = 0;

    // Null installs none. The port must outlive its installation.
    static void Install(LadderViewPort* port);
    static LadderViewPort* Installed();
};
