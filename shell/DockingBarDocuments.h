#pragma once
#include <QHash>
#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>

class CAutoHideBars;
class CMDITabGroups;
class QByteArray;
class QDockWidget;
class QMainWindow;
class QMdiSubWindow;
class QMenu;

// Docking bars of the frame shown as tabbed documents among the others, and back. A bar becomes a document
// through the context menu of its title; the document goes back to the bar's place when the tabbed-document
// command turns it back, when it is closed, or when the bar is shown again from the bar list. The bar's content
// moves as it is, so nothing it shows is lost either way.
class DockingBarDocuments : public QObject {
    Q_OBJECT
public:
    // The title's context menu, built anew for each showing; its entry with the tabbed-document command's id
    // turns the bar into a document.
    using TitleMenu = std::function<std::unique_ptr<QMenu>()>;
    static constexpr unsigned kTabbedDocument = 34516;

    DockingBarDocuments(QMainWindow& frame, CMDITabGroups& documents, CAutoHideBars& autoHide, TitleMenu titleMenu);

    // The bar's title offers to turn it into a document.
    void Add(QDockWidget& bar);
    void ToDocument(QDockWidget& bar);
    // Puts the document's bar back at its place and closes the document; false for any other document.
    bool ToBar(QMdiSubWindow* document);
    // The bar shown by the document, or null for any other document.
    QDockWidget* BarOf(const QMdiSubWindow* document) const;
    // The frame's layout as the next start shows it: every bar that is a document now stands as a docking bar.
    QByteArray SaveFrameState();
    // Every bar back at its place, before the documents go.
    void ReturnAll();

signals:
    // The bar's document is open and known as the bar's (it became the active document before).
    void BarDocumentOpened(QMdiSubWindow* document);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Moves the content back into the bar and shows the bar; the document is left empty.
    void Return(QDockWidget& bar, QMdiSubWindow& document);

    QMainWindow& m_frame;
    CMDITabGroups& m_documents;
    CAutoHideBars& m_autoHide;
    TitleMenu m_titleMenu;
    QHash<QDockWidget*, QPointer<QMdiSubWindow>> m_barDocuments;
};
