#include "ladder/dialogs/FindDialogHost.h"

#include <QWidget>

void FindDialogHost::FillInstructionMenu(QMenu&, std::function<void(int)>) {}

FindDialogHost* FindDialogHost::Of(QWidget* widget) {
    return widget ? dynamic_cast<FindDialogHost*>(widget->window()) : nullptr;
}
