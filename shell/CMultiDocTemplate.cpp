#include "shell/CMultiDocTemplate.h"

CMultiDocTemplate::CMultiDocTemplate(int resourceId, Classes classes)
    : m_resourceId(resourceId), m_classes(std::move(classes)) {}

std::unique_ptr<CDocument> CMultiDocTemplate::CreateNewDocument() const {
    return m_classes.createDocument();
}

std::unique_ptr<QMdiSubWindow> CMultiDocTemplate::CreateNewFrame(CDocument& document) const {
    auto frame = m_classes.createFrame();
    if (!frame)
        return nullptr;
    std::unique_ptr<QWidget> view = m_classes.createView(document);
    document.AddView(view.get());
    frame->setWidget(view.release());
    return frame;
}

void CMultiDocTemplate::AddDocument(CDocument& document) {
    m_documents.removeAll(nullptr);
    m_documents.append(&document);
}

QList<CDocument*> CMultiDocTemplate::GetDocuments() const {
    QList<CDocument*> documents;
    for (const QPointer<CDocument>& document : m_documents)
        if (document)
            documents.append(document);
    return documents;
}
