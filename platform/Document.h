#pragma once
#include "platform/CommandTarget.h"

#include <QObject>
#include <QString>

// The data side of a document window: what the window shows, its title, and a command target between the view
// and the frame. A document lives as a child of its view, so it goes when its window closes.
class CDocument : public QObject, public CCmdTarget {
    Q_OBJECT
public:
    using QObject::QObject;

    const QString& GetTitle() const { return m_title; }
    void SetTitle(const QString& title);

    // Called once the document is bound and its view exists; false abandons the new window.
    virtual bool OnNewDocument() { return true; }

    // The document a view shows (a direct child of the view), or null.
    static CDocument* OfView(const QObject* view);

signals:
    void TitleChanged(const QString& title);

private:
    QString m_title;
};
