#include "shell/CMultiDocTemplate.h"

#include <QMdiSubWindow>

CMultiDocTemplate::CMultiDocTemplate(int resourceId, Classes classes)
    : m_resourceId(resourceId), m_classes(std::move(classes)) {}

std::unique_ptr<QObject> CMultiDocTemplate::CreateNewDocument() const {
    return m_classes.createDocument();
}

std::unique_ptr<QMdiSubWindow> CMultiDocTemplate::CreateNewFrame(QObject& document) const {
    auto frame = m_classes.createFrame();
    frame->setWidget(m_classes.createView(document).release());
    return frame;
}
