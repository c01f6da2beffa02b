/*
 * Gives the document template the class names and factories for the code document, frame and view.
 * Each new document runs OnNewDocument before it is handed out. Each view is built on its document
 * and the shared resource library.
 */
#include "shell/CodeTemplate.h"

#include "codegen/ui/CCodeDoc.h"
#include "codegen/ui/CCodeFrame.h"
#include "codegen/ui/CCodeView.h"

namespace CodeTemplate {

CMultiDocTemplate::Classes Classes(ResourceLibrary& resources) {
    CMultiDocTemplate::Classes classes;
    classes.documentClass = QStringLiteral("CCodeDoc");
    // The document is initialised as a new document here, so every caller receives one that is
    // ready to use.
    classes.createDocument = [] {
        auto document = std::make_unique<CCodeDoc>();
        document->OnNewDocument();
        return std::unique_ptr<QObject>(std::move(document));
    };
    classes.frameClass = QStringLiteral("CCodeFrame");
    classes.createFrame = [] { return std::unique_ptr<QMdiSubWindow>(std::make_unique<CCodeFrame>()); };
    classes.viewClass = QStringLiteral("CCodeView");
    // The resource library is captured by reference, so it must outlive the returned factories.
    classes.createView = [&resources](QObject& document) {
        // The cast assumes the document was made by createDocument above.
        return std::unique_ptr<QWidget>(std::make_unique<CCodeView>(static_cast<CCodeDoc&>(document), resources));
    };
    return classes;
}

} // namespace CodeTemplate
