#pragma once
#include "shell/CMultiDocTemplate.h"

class ResourceLibrary;

// The classes of the fourth document template: the element-usage window.
namespace UsageTemplate {

CMultiDocTemplate::Classes Classes(ResourceLibrary& resources);

} // namespace UsageTemplate
