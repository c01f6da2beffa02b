/*
 * Builds a menu whose only action is a QWidgetAction showing a CUndoBar, which the menu owns and
 * passes both callbacks to.
 */
#include "shell/undo/CUndoMenu.h"

#include "shell/undo/CUndoBar.h"

#include <QWidgetAction>

CUndoMenu::CUndoMenu(std::function<QString(int count)> captionOf, std::function<void(int steps)> chosen,
                     QWidget* parent)
    : QMenu(parent) {
    m_bar = new CUndoBar(std::move(captionOf), std::move(chosen), this);
    auto* place = new QWidgetAction(this);
    place->setDefaultWidget(m_bar);
    addAction(place);
}
