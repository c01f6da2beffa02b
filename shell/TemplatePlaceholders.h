#pragma once
#include "shell/CMultiDocTemplate.h"

// Stand-ins for the document, frame and view classes of a template whose real classes come later: plain
// objects named after the class they stand for.
namespace TemplatePlaceholders {

CMultiDocTemplate::Classes Classes(const QString& documentClass, const QString& frameClass, const QString& viewClass);

} // namespace TemplatePlaceholders
