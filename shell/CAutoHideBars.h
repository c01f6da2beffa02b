#pragma once
#include <QDockWidget>
#include <QHash>
#include <QObject>
#include <QPointer>

class QMainWindow;
class QToolBar;
class QAction;
class QToolButton;

// Docking bars that hide themselves: a bar pinned away leaves its place and shows as a button on a strip at
// the frame's edge; the button slides the bar out, and it slides back in when the focus goes elsewhere or the
// mouse is pressed anywhere else in the frame.
// Pinning it again docks it for good. Each bar's title carries the pin.
class CAutoHideBars : public QObject {
    Q_OBJECT
public:
    CAutoHideBars(QMainWindow& frame, QString pinToolTip);

    // Gives the bar a title with its caption, the pin and a close button.
    void Add(QDockWidget* bar);
    void SetAutoHide(QDockWidget* bar, bool on);
    bool IsAutoHidden(const QDockWidget* bar) const { return m_buttons.contains(bar); }
    // The button on the edge strip of an auto-hidden bar; null for another bar.
    QToolButton* EdgeButton(const QDockWidget* bar) const;
    void SlideOut(QDockWidget* bar);
    void SlideBack();
    QDockWidget* SlidOut() const { return m_slidOut; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QToolBar* Strip(Qt::DockWidgetArea area);
    void OnFocusChanged(QWidget* now);
    // Whether `widget` belongs to the slid-out bar or is its edge button, where the bar stays out.
    bool KeepsSlidOutBar(const QWidget* widget) const;

    QMainWindow& m_frame;
    QString m_pinToolTip;
    // The strip entry of each auto-hidden bar; it owns the button.
    QHash<const QDockWidget*, QAction*> m_buttons;
    QHash<Qt::DockWidgetArea, QToolBar*> m_strips;
    QPointer<QDockWidget> m_slidOut;
};
