#pragma once
#include <QApplication>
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
