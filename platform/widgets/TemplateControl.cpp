/*
 * Object names of template controls: id 12 becomes "c12".
 */
#include "platform/widgets/TemplateControl.h"

namespace TemplateControl {

QString Name(int id) {
    return QStringLiteral("c%1").arg(id);
}

} // namespace TemplateControl
