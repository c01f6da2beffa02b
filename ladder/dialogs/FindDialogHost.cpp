/*
 * Finds the find dialog host as the widget's top-level window.
 */
#include "ladder/dialogs/FindDialogHost.h"

#include <QWidget>

FindDialogHost* FindDialogHost::Of(QWidget* widget) {
    return widget ? dynamic_cast<FindDialogHost*>(widget->window()) : nullptr;
}
