/*
 * Builds template factories that create a generic QObject document, QMdiSubWindow frame and
 * QWidget view, each given the requested class name as its object name so it can be found by that
 * name.
 */
#include "shell/TemplatePlaceholders.h"

#include <QMdiSubWindow>

namespace TemplatePlaceholders {

CMultiDocTemplate::Classes Classes(const QString& documentClass, const QString& frameClass, const QString& viewClass) {
    CMultiDocTemplate::Classes classes;
    classes.documentClass = documentClass;
    // The names are captured by value, so the factories stay valid after the caller's strings are
    // gone; the view factory ignores the document it is given.
    classes.createDocument = [documentClass] {
        auto document = std::make_unique<QObject>();
        document->setObjectName(documentClass);
        return document;
    };
    classes.frameClass = frameClass;
    classes.createFrame = [frameClass] {
        auto frame = std::make_unique<QMdiSubWindow>();
        frame->setObjectName(frameClass);
        return frame;
    };
    classes.viewClass = viewClass;
    classes.createView = [viewClass](QObject&) {
        auto view = std::make_unique<QWidget>();
        view->setObjectName(viewClass);
        return view;
    };
    return classes;
}

} // namespace TemplatePlaceholders
