#pragma once
#include <QString>
#include <QWidget>

// Finds the controls of a widget built from a resource template by their ids ("c<id>").
namespace TemplateControl {

QString Name(int id);

// The control "c<id>" below root. A control the template lacks is reported to onMissing with its name and
// replaced by a hidden stand-in owned by root, so callers need no null checks.
template <class T, class OnMissing> T* Find(QWidget& root, int id, OnMissing onMissing) {
    if (T* control = root.findChild<T*>(Name(id)))
        return control;
    onMissing(Name(id));
    T* standIn = new T(&root);
    standIn->hide();
    return standIn;
}

} // namespace TemplateControl
