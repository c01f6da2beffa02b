#pragma once
#include "platform/CommandTarget.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

// The data side of a document window: what the window shows, its title, and a command target between the view
// and the frame. A document lives as a child of its first view, so it goes when its last window closes.
class CDocument : public QObject, public CCmdTarget {
    Q_OBJECT
public:
    using QObject::QObject;

    const QString& GetTitle() const { return m_title; }
    void SetTitle(const QString& title);

    // Called once the document is bound and its first view exists; false abandons the new window.
    virtual bool OnNewDocument() { return true; }

    // The views (widgets) showing the document; closed views drop out.
    void AddView(QObject* view);
    QObject* GetFirstView() const;

    // The document a view shows (a direct child of the view), or null.
    static CDocument* OfView(const QObject* view);

signals:
    void TitleChanged(const QString& title);

private:
    QString m_title;
    QList<QPointer<QObject>> m_views;
};
