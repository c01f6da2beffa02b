/*
 * Supplies the template factories for symbol table windows: each one creates the concrete
 * document, frame or view, and the class-name strings name them.
 */
#include "shell/SymbolTableTemplate.h"

#include "project/symboleditor/CSymbolTableDoc.h"
#include "project/symboleditor/CSymbolTableFrame.h"
#include "project/symboleditor/CSymbolTableView.h"

namespace SymbolTableTemplate {

CMultiDocTemplate::Classes Classes(ResourceLibrary& resources) {
    CMultiDocTemplate::Classes classes;
    classes.documentClass = QStringLiteral("CSymbolTableDoc");
    classes.createDocument = [] { return std::unique_ptr<QObject>(std::make_unique<CSymbolTableDoc>()); };
    classes.frameClass = QStringLiteral("CSymbolTableFrame");
    classes.createFrame = [] { return std::unique_ptr<QMdiSubWindow>(std::make_unique<CSymbolTableFrame>()); };
    classes.viewClass = QStringLiteral("CSymbolTableView");
    // The view factory holds the resource library by reference, so the library must outlive every
    // view this template creates; the document it is given is cast without a check.
    classes.createView = [&resources](QObject& document) -> std::unique_ptr<QWidget> {
        // Documents of this template are symbol table documents.
        return std::make_unique<CSymbolTableView>(resources, static_cast<CSymbolTableDoc&>(document));
    };
    return classes;
}

} // namespace SymbolTableTemplate
