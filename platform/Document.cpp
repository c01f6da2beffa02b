#include "platform/Document.h"

void CDocument::SetTitle(const QString& title) {
    if (title == m_title)
        return;
    m_title = title;
    emit TitleChanged(title);
}

void CDocument::AddView(QObject* view) {
    m_views.append(view);
}

QObject* CDocument::GetFirstView() const {
    for (const QPointer<QObject>& view : m_views)
        if (view)
            return view;
    return nullptr;
}

CDocument* CDocument::OfView(const QObject* view) {
    return view ? view->findChild<CDocument*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}
