#include "platform/Document.h"

void CDocument::SetTitle(const QString& title) {
    if (title == m_title)
        return;
    m_title = title;
    emit TitleChanged(title);
}

CDocument* CDocument::OfView(const QObject* view) {
    return view ? view->findChild<CDocument*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}
