#pragma once

// Shows the busy cursor for its lifetime while a GUI application works on its GUI thread; elsewhere it does
// nothing (the cursor belongs to the GUI thread).
class WaitCursor {
public:
    WaitCursor();
    ~WaitCursor();
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

private:
    bool m_shown;
};
