#pragma once
#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <functional>

// Runs `show`, which brings up one modal window of class Window as the program shows it (Qt's own dialogs behind
// the prompt port), and hands that window to `use` once while it is open; `use` closes it. False when no such
// window came up.
template <class Window>
bool UseModalWindowShownBy(const std::function<void()>& show, const std::function<void(Window&)>& use) {
    bool used = false;
    QTimer watcher;
    watcher.setInterval(10);
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        auto* window = qobject_cast<Window*>(QApplication::activeModalWidget());
        if (used || window == nullptr || !window->isVisible())
            return;
        used = true;
        use(*window);
    });
    watcher.start();
    show();
    return used;
}

// Hands the next modal window of class Window that comes up to `use` once it is in front, as a user who waits
// for it: `use` runs inside the window's own event loop and ends it; one that `use` left open (a failed step) is
// closed, so the road never waits for a user. Done() once `use` has returned.
template <class Window> class NextModalWindow {
public:
    explicit NextModalWindow(std::function<void(Window&)> use) : m_use(std::move(use)) {
        m_watcher.setInterval(10);
        QObject::connect(&m_watcher, &QTimer::timeout, [this] {
            auto* window = qobject_cast<Window*>(QApplication::activeModalWidget());
            if (window == nullptr || !window->isVisible() || !window->isActiveWindow())
                return;
            m_watcher.stop();
            const QPointer<Window> shown = window;
            m_use(*window);
            if (shown && shown->isVisible())
                shown->close();
            m_done = true;
        });
        m_watcher.start();
    }
    NextModalWindow(const NextModalWindow&) = delete;
    NextModalWindow& operator=(const NextModalWindow&) = delete;

    bool Done() const { return m_done; }

private:
    std::function<void(Window&)> m_use;
    QTimer m_watcher;
    bool m_done = false;
};
