#pragma once
#include "platform/widgets/LockKeys.h"

#include <QObject>

class CMainStatusBar;

// Keeps the CAP, NUM and SCRL panes of the status bar (the last three) showing their text while their lock key is
// on. The window system is asked at start, whenever a lock key goes down or up anywhere in the program and when
// the program becomes active; where it cannot tell, the panes follow the lock keys pressed in the program, all off at
// start.
class LockKeyIndicators : public QObject {
public:
    explicit LockKeyIndicators(CMainStatusBar& statusBar);
    ~LockKeyIndicators() override;

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Takes the states the window system tells; false when it does not tell them.
    bool AskWindowSystem();
    // A lock key pressed where the window system does not tell the states: it changes its own state.
    void Toggle(int key);
    void Show();

    CMainStatusBar& m_statusBar;
    LockKeyStates m_states;
};
