#pragma once
#include <QPoint>
#include <QPointer>
#include <QWidget>

class CBCGPTabWnd;
class QTabBar;

// The floating window of a tab dragged off its tab window's strip: the page above (or below) a strip of one tab
// like the one it left. Dragging that tab moves the window; dropping it on the tab window's strip, or closing
// the window, puts the page back.
class DetachedTabWindow : public QWidget {
    Q_OBJECT
public:
    DetachedTabWindow(CBCGPTabWnd& home, QWidget* page, const QString& text, const QIcon& icon);

    QWidget* Page() const { return m_page; }
    QTabBar* TabBar() const { return m_tabBar; }
    // Lets go of the page, still its child until it is given another parent; the window is left empty.
    QWidget* TakePage();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    CBCGPTabWnd& m_home;
    QPointer<QWidget> m_page;
    QTabBar* m_tabBar;
    // Where the window's corner lies from the mouse while its tab is dragged.
    QPoint m_grabOffset;
    QPoint m_pressPos;
    bool m_pressed = false;
    bool m_dragging = false;
};
