#pragma once
#include "platform/CommandTarget.h"

#include <QObject>
#include <QString>

// The data side of a document window: what the window shows, its title, and a command target between the view
// and the frame. A document lives as a child of its view, so it goes when its window closes. The file close
// command closes the document: it asks whoever shows it in a window to close that window.
class CDocument : public QObject, public CCmdTarget {
    Q_OBJECT
public:
    static constexpr unsigned kFileCloseCommand = 57602;

    explicit CDocument(QObject* parent = nullptr);

    const QString& GetTitle() const { return m_title; }
    virtual void SetTitle(const QString& title);

    // Called once the document is bound and its view exists; false abandons the new window.
    virtual bool OnNewDocument() { return true; }
    // Asks for the document's window to close. A document that holds work of its own settles it first, then
    // calls this.
    virtual bool OnCloseDocument();

    // The document a view shows (a direct child of the view), or null.
    static CDocument* OfView(const QObject* view);

signals:
    void TitleChanged(const QString& title);
    // The window that shows the document closes.
    void CloseRequested();

private:
    QString m_title;
};
