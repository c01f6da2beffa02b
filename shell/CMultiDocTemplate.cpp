/*
 * Keeps the factories of one document, frame and view kind and combines them. A new frame receives
 * a new view of the given document. Documents are held through QPointer, so deleted ones drop out
 * of GetDocuments.
 */
#include "shell/CMultiDocTemplate.h"

CMultiDocTemplate::CMultiDocTemplate(int resourceId, Classes classes)
    : m_resourceId(resourceId), m_classes(std::move(classes)) {}

std::unique_ptr<QObject> CMultiDocTemplate::CreateNewDocument() const {
    return m_classes.createDocument();
}

std::unique_ptr<QMdiSubWindow> CMultiDocTemplate::CreateNewFrame(QObject& document) const {
    auto frame = m_classes.createFrame();
    // setWidget takes ownership of the released view; no view is made when the frame factory
    // returns null.
    if (frame)
        frame->setWidget(m_classes.createView(document).release());
    return frame;
}

void CMultiDocTemplate::AddDocument(QObject& document) {
    // Purges pointers nulled by deleted documents so the list does not grow; adding one document
    // twice lists it twice.
    m_documents.removeAll(nullptr);
    m_documents.append(&document);
}

QList<QObject*> CMultiDocTemplate::GetDocuments() const {
    QList<QObject*> documents;
    for (const QPointer<QObject>& document : m_documents)
        if (document)
            documents.append(document);
    return documents;
}
