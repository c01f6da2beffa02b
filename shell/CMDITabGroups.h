#pragma once
#include <QColor>
#include <QList>
#include <QPointer>
#include <QSplitter>

class QMdiArea;
class QMdiSubWindow;
class QTabBar;

// The document area of the frame: tabbed documents in tab groups side by side or one above the other, each
// group a tabbed QMdiArea. A document moves, its window with it, to the next or previous group or opens a new
// one; a group left empty, by a move or a close, goes away. Right-clicking a tab asks for the tab menu; dragging a tab
// off its bar asks for the drop menu.
class CMDITabGroups : public QSplitter {
    Q_OBJECT
public:
    // What may be done with the active document now.
    struct AllowedMoves {
        bool newHorizontalGroup = false;
        bool newVerticalGroup = false;
        bool nextGroup = false;
        bool previousGroup = false;
    };

    explicit CMDITabGroups(QWidget* parent = nullptr);

    // Opens the widget as a document in the active group.
    QMdiSubWindow* AddDocument(QWidget* widget);
    QMdiSubWindow* ActiveDocument() const;
    QList<QMdiSubWindow*> Documents() const;

    int GroupCount() const { return static_cast<int>(m_groups.size()); }
    QMdiArea* Group(int index) const { return m_groups.value(index); }
    // -1 when the document is in no group.
    int GroupOf(const QMdiSubWindow* document) const;

    // The colour of the empty work area, for every group now and later.
    void SetBackground(const QColor& colour);
    QColor Background() const { return m_background; }

    AllowedMoves Allowed() const;
    // A new group below (horizontal) or to the right (vertical) of the active one, holding the active document.
    bool NewHorizontalGroup();
    bool NewVerticalGroup();
    bool MoveToNextGroup();
    bool MoveToPreviousGroup();

signals:
    void ActiveDocumentChanged(QMdiSubWindow* document);
    void TabMenuRequested(QMdiSubWindow* document, const QPoint& globalPos);
    void TabDropped(QMdiSubWindow* document, const QPoint& globalPos);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QMdiArea* AddGroup(int index);
    // Shows the group's document in front.
    void Show(QMdiArea& group, QMdiSubWindow& document);
    bool NewGroup(Qt::Orientation orientation);
    bool MoveActiveTo(int groupIndex);
    // Removes the group when it holds no document and is not the only one.
    bool DropIfEmpty(QMdiArea* group);
    void OnDocumentClosed();
    static QMdiSubWindow* FrontDocument(const QMdiArea& group);
    void WatchTabBar(QMdiArea& group);
    QMdiSubWindow* DocumentAtTab(QTabBar& bar, const QPoint& pos) const;
    void OnGroupActivated(QMdiArea* group, QMdiSubWindow* document);

    QList<QMdiArea*> m_groups;
    QColor m_background = Qt::gray;
    QPointer<QMdiArea> m_activeGroup;
    QPointer<QMdiSubWindow> m_pressedDocument;
};
