/*
 * Builds a page's property list in its placeholder frame and turns on the header, description
 * area, look and modified marking. The frame owns the list as its Qt parent.
 */
#include "config/ConfigPropList.h"

#include "platform/widgets/CBCGPPropList.h"
#include "platform/widgets/ResourceLibrary.h"

#include <QVBoxLayout>

namespace {
constexpr int kNameColumnText = 139;
constexpr int kValueColumnText = 140;
} // namespace

CBCGPPropList& CreateConfigPropList(QWidget& frame, const ResourceLibrary& resources) {
    auto* list = new CBCGPPropList(&frame);
    list->setObjectName(QStringLiteral("propList"));
    QLayout* layout = frame.layout();
    // Reuses the frame's layout when it has one; otherwise it adds one without margins.
    if (!layout) {
        layout = new QVBoxLayout(&frame);
        layout->setContentsMargins(0, 0, 0, 0);
    }
    layout->addWidget(list);
    list->EnableHeaderCtrl(true, resources.LoadString(kNameColumnText), resources.LoadString(kValueColumnText));
    list->EnableDescriptionArea();
    list->SetVSDotNetLook();
    list->MarkModifiedProperties();
    return *list;
}
