/*
 * Puts a pane's content inside the frame control of a dialog form loaded from the resource
 * library, or straight into the pane when that fails.
 */
#include "shell/usage/TemplatePane.h"

#include "platform/widgets/ResourceLibrary.h"

#include <QFrame>
#include <QVBoxLayout>

namespace {

void Fill(QWidget& container, QWidget& content) {
    auto* layout = new QVBoxLayout(&container);
    // Zero margins let the content fill its whole container.
    layout->setContentsMargins(0, 0, 0, 0);
    content.setParent(&container);
    layout->addWidget(&content);
}

} // namespace

void PlaceOnTemplate(QWidget& pane, ResourceLibrary& resources, int templateId, const QString& frameControl,
                     QWidget& content) {
    QWidget* form = resources.LoadDialog(templateId, &pane);
    auto* place = form ? form->findChild<QFrame*>(frameControl) : nullptr;
    if (place == nullptr) {
        delete form;
        Fill(pane, content);
        return;
    }
    Fill(*place, content);
    Fill(pane, *form);
}
