/*
 * Maps the file close command to OnCloseDocument at construction, emits TitleChanged only when the
 * title actually changes, and looks up a view's document among the view's direct children only.
 */
#include "platform/Document.h"

CDocument::CDocument(QObject* parent) : QObject(parent) {
    MapCommand(kFileCloseCommand, [this] { OnCloseDocument(); });
}

void CDocument::SetTitle(const QString& title) {
    if (title == m_title)
        return;
    m_title = title;
    emit TitleChanged(title);
}

bool CDocument::OnCloseDocument() {
    emit CloseRequested();
    return true;
}

CDocument* CDocument::OfView(const QObject* view) {
    return view ? view->findChild<CDocument*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}
