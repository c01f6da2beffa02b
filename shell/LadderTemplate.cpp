/*
 * Fills the ladder template's class names and factories; the template uses them to create a ladder
 * document, its MDI frame and its view.
 */
#include "shell/LadderTemplate.h"

#include "ladder/widgets/CLogicProgDoc.h"
#include "ladder/widgets/CLogicProgFrame.h"
#include "ladder/widgets/CLogicProgView.h"

namespace LadderTemplate {

CMultiDocTemplate::Classes Classes(ResourceLibrary& resources) {
    CMultiDocTemplate::Classes classes;
    classes.documentClass = QStringLiteral("CLogicProgDoc");
    // Each factory turns its concrete pointer into the base owner type the template expects.
    classes.createDocument = [] { return std::unique_ptr<QObject>(std::make_unique<CLogicProgDoc>()); };
    classes.frameClass = QStringLiteral("CLogicProgFrame");
    classes.createFrame = [] { return std::unique_ptr<QMdiSubWindow>(std::make_unique<CLogicProgFrame>()); };
    classes.viewClass = QStringLiteral("CLogicProgView");
    // Captures the resource library by reference, so the library must outlive every view this
    // template creates.
    classes.createView = [&resources](QObject& document) -> std::unique_ptr<QWidget> {
        // Documents of this template are ladder documents.
        return std::make_unique<CLogicProgView>(resources, static_cast<CLogicProgDoc&>(document));
    };
    return classes;
}

} // namespace LadderTemplate
