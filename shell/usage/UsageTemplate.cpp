/*
 * Builds the factory set for the usage window: a document, a frame and a view, each under its
 * class name.
 */
#include "shell/usage/UsageTemplate.h"

#include "shell/usage/CGEUseStatusDoc.h"
#include "shell/usage/CGEUseStatusFrame.h"
#include "shell/usage/CGEUseStatusView.h"

namespace UsageTemplate {

CMultiDocTemplate::Classes Classes(ResourceLibrary& resources) {
    CMultiDocTemplate::Classes classes;
    classes.documentClass = QStringLiteral("CGEUseStatusDoc");
    // Each factory returns a fresh object for the caller to own.
    classes.createDocument = [] { return std::unique_ptr<QObject>(std::make_unique<CGEUseStatusDoc>()); };
    classes.frameClass = QStringLiteral("CGEUseStatusFrame");
    classes.createFrame = [] { return std::unique_ptr<QMdiSubWindow>(std::make_unique<CGEUseStatusFrame>()); };
    classes.viewClass = QStringLiteral("CGEUseStatusView");
    // The resources are captured by reference, so they must outlive every view this factory makes.
    classes.createView = [&resources](QObject& document) -> std::unique_ptr<QWidget> {
        // Documents of this template are usage documents.
        return std::make_unique<CGEUseStatusView>(static_cast<CGEUseStatusDoc&>(document), resources);
    };
    return classes;
}

} // namespace UsageTemplate
