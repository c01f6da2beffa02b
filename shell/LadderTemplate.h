#pragma once
#include "shell/CMultiDocTemplate.h"

class ResourceLibrary;

// The classes of the first document template: ladder editor windows of program units.
namespace LadderTemplate {

CMultiDocTemplate::Classes Classes(ResourceLibrary& resources);

} // namespace LadderTemplate
