#pragma once
#include "shell/CMultiDocTemplate.h"

class ResourceLibrary;

// The classes of the C code template: CCodeDoc (given settings id 183 as a new document), CCodeFrame and
// CCodeView. A document must live as long as its view: the caller hands it to the view as a child.
namespace CodeTemplate {

CMultiDocTemplate::Classes Classes(ResourceLibrary& resources);

} // namespace CodeTemplate
