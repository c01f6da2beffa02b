#pragma once

class CBCGPPropList;
class QWidget;
class ResourceLibrary;

// Creates the property list of a configuration page filling the page's placeholder frame: columns "属性" and
// "值", the description area, the VS.NET look and modified values in bold.
CBCGPPropList& CreateConfigPropList(QWidget& frame, const ResourceLibrary& resources);
