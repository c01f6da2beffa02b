#pragma once
#include "shell/CMultiDocTemplate.h"

class ResourceLibrary;

// The classes of the second document template: symbol table windows.
namespace SymbolTableTemplate {

CMultiDocTemplate::Classes Classes(ResourceLibrary& resources);

} // namespace SymbolTableTemplate
