#pragma once
#include <QPointer>
#include <QTabWidget>
#include <vector>

class DetachedTabWindow;

// A tab window whose detachable tabs the user drags off the strip into floating windows of their own. A floating
// window goes back to its place among the tabs when its tab is dragged onto the strip or when it is closed. The
// floating windows belong to the tab window and go with it.
//
// The active tab is the page of the floating window that is the active window, else the strip's current tab: a
// floating window behind others is not active.
class CBCGPTabWnd : public QTabWidget {
    Q_OBJECT
public:
    // How far beyond the strip a tab is taken to be dropped off it.
    static constexpr int kDropDistance = 12;

    explicit CBCGPTabWnd(QWidget* parent = nullptr);
    ~CBCGPTabWnd() override;

    // Appends a tab; a detachable one can be dragged off the strip.
    void AddTab(QWidget* page, const QString& text, bool detachable);

    // The page of the active tab; null when the strip is empty and no floating window is active.
    QWidget* ActivePage() const;
    // The floating window of the page, or null while the page is on the strip.
    QWidget* FloatingWindow(const QWidget* page) const;

    // Whether the global point lies on the strip, which is at least `minimumHeight` high (an empty strip is
    // as high as the tab dropped on it).
    bool IsOnStrip(const QPoint& globalPos, int minimumHeight) const;
    // Puts the page of a floating window back on the strip at its place and makes it the current tab.
    void Attach(QWidget* page);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Tab {
        QPointer<QWidget> page;
        bool detachable = false;
        QPointer<DetachedTabWindow> window;
    };

    // The page's tab, in the order the tabs were added; null for a page that is no tab of this window.
    Tab* Find(const QWidget* page);
    const Tab* Find(const QWidget* page) const;
    void Detach(Tab& tab, const QPoint& globalPos);

    std::vector<Tab> m_tabs;
    QPointer<QWidget> m_pressedPage;
};
