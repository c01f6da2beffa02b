/*
 * Keeps one Tab record per added page, in the order the pages were added, next to QTabWidget's own
 * tabs. A record's window is set while its page floats. The filter on the tab bar remembers a left
 * press on a detachable tab. On a release away from the strip, which gets kDropDistance of slack,
 * Detach moves the page into a DetachedTabWindow. Attach reverses this, placing the page after the
 * earlier-added tabs still on the strip.
 */
#include "platform/widgets/CBCGPTabWnd.h"

#include "platform/widgets/DetachedTabWindow.h"

#include <QApplication>
#include <QMouseEvent>
#include <QScreen>
#include <QTabBar>

CBCGPTabWnd::CBCGPTabWnd(QWidget* parent) : QTabWidget(parent) {
    tabBar()->installEventFilter(this);
}

CBCGPTabWnd::~CBCGPTabWnd() {
    tabBar()->removeEventFilter(this);
    // The floating windows hold pages of this window: they go while it is still whole.
    for (Tab& tab : m_tabs)
        delete tab.window.data();
}

void CBCGPTabWnd::AddTab(QWidget* page, const QString& text, bool detachable) {
    addTab(page, text);
    m_tabs.push_back({page, detachable, nullptr});
}

QWidget* CBCGPTabWnd::ActivePage() const {
    // A floating window counts only while it is the application's active window; otherwise the
    // strip's current widget is returned, which is null when the strip is empty.
    const QWidget* front = QApplication::activeWindow();
    for (const Tab& tab : m_tabs)
        if (tab.window && tab.window == front)
            return tab.page;
    return currentWidget();
}

QWidget* CBCGPTabWnd::FloatingWindow(const QWidget* page) const {
    const Tab* tab = Find(page);
    return tab ? tab->window.data() : nullptr;
}

CBCGPTabWnd::Tab* CBCGPTabWnd::Find(const QWidget* page) {
    return const_cast<Tab*>(std::as_const(*this).Find(page));
}

const CBCGPTabWnd::Tab* CBCGPTabWnd::Find(const QWidget* page) const {
    for (const Tab& tab : m_tabs)
        if (page != nullptr && tab.page == page)
            return &tab;
    return nullptr;
}

bool CBCGPTabWnd::IsOnStrip(const QPoint& globalPos, int minimumHeight) const {
    if (!isVisible())
        return false;
    // An empty strip with minimumHeight 30 counts as 30 high; a 25-pixel bar with minimumHeight 0
    // counts as 25. South puts the strip at the bottom.
    const int height = std::max(tabBar()->count() > 0 ? tabBar()->height() : 0, minimumHeight);
    const int top = tabPosition() == South ? this->height() - height : 0;
    const QRect strip(mapToGlobal(QPoint(0, top)), QSize(width(), height));
    // The strip is widened by 12 pixels above and below.
    return strip.adjusted(0, -kDropDistance, 0, kDropDistance).contains(globalPos);
}

void CBCGPTabWnd::Detach(Tab& tab, const QPoint& globalPos) {
    const int index = indexOf(tab.page);
    if (index < 0)
        return;
    const QString text = tabText(index);
    const QIcon icon = tabIcon(index);
    // The size is taken before removeTab so that it is the tab window's size with the page still
    // in it.
    const QSize size = this->size();
    removeTab(index);
    auto* window = new DetachedTabWindow(*this, tab.page, text, icon);
    tab.window = window;
    // As large as the tab window, yet no larger than half the screen, nor smaller than what the page needs.
    const QSize screenHalf = screen() != nullptr ? screen()->availableSize() / 2 : size;
    // For example, an 800x600 tab window on a 1920x1080 available screen is bounded by 960x540 to
    // 800x540, then grown to the window's size hint if that is larger.
    window->resize(size.boundedTo(screenHalf).expandedTo(window->sizeHint()));
    // The window is placed so that the cursor rests 12 pixels inside its top-left corner.
    window->move(globalPos - QPoint(kDropDistance, kDropDistance));
    window->show();
    window->raise();
    window->activateWindow();
}

void CBCGPTabWnd::Attach(QWidget* page) {
    Tab* tab = Find(page);
    if (tab == nullptr || !tab->window)
        return;
    DetachedTabWindow* window = tab->window;
    tab->window = nullptr;
    // Its place: after the last tab on the strip that was added before it.
    int index = 0;
    for (const Tab& other : m_tabs) {
        if (&other == tab)
            break;
        if (const int at = indexOf(other.page); at >= 0)
            index = at + 1;
    }
    insertTab(index, window->TakePage(), window->windowIcon(), window->windowTitle());
    setCurrentIndex(index);
    window->hide();
    // deleteLater lets Attach run from within the window's own event handling without deleting the
    // window under it.
    window->deleteLater();
}

bool CBCGPTabWnd::eventFilter(QObject* watched, QEvent* event) {
    if (watched != tabBar())
        return false;
    if (event->type() == QEvent::MouseButtonPress) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        QWidget* page = widget(tabBar()->tabAt(mouse->position().toPoint()));
        const Tab* tab = mouse->button() == Qt::LeftButton ? Find(page) : nullptr;
        // Only a left press on a detachable tab arms a drag; any other press clears it.
        m_pressedPage = tab && tab->detachable ? page : nullptr;
    } else if (event->type() == QEvent::MouseButtonRelease && m_pressedPage) {
        const QPoint globalPos = static_cast<QMouseEvent*>(event)->globalPosition().toPoint();
        Tab* tab = Find(m_pressedPage);
        // Cleared before Detach, so one press detaches at most once; a release on the strip leaves
        // the tab where it is.
        m_pressedPage = nullptr;
        if (tab != nullptr && !IsOnStrip(globalPos, 0))
            Detach(*tab, globalPos);
    }
    // Always false, so the tab bar still handles every press and release itself.
    return false;
}
