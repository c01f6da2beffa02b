/*
 * Watches the window's state and calls Activate on its CGEUseStatusView only when the window goes
 * from inactive to active; other views or state changes do nothing.
 */
#include "shell/usage/CGEUseStatusFrame.h"

#include "shell/usage/CGEUseStatusView.h"

CGEUseStatusFrame::CGEUseStatusFrame(QWidget* parent) : QMdiSubWindow(parent) {
    setObjectName(QStringLiteral("CGEUseStatusFrame"));
    connect(this, &QMdiSubWindow::windowStateChanged, this,
            [this](Qt::WindowStates before, Qt::WindowStates now) {
                if (!(before & Qt::WindowActive) && (now & Qt::WindowActive))
                    if (auto* view = qobject_cast<CGEUseStatusView*>(widget()))
                        view->Activate();
            });
}
