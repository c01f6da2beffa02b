#pragma once
#include <QString>

class QWidget;
class ResourceLibrary;

// Lays a pane of the usage window out from its dialog template: the content fills the template's frame
// control, or the pane itself when the template or the control is missing.
void PlaceOnTemplate(QWidget& pane, ResourceLibrary& resources, int templateId, const QString& frameControl,
                     QWidget& content);
