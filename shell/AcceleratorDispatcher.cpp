#include "shell/AcceleratorDispatcher.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

AcceleratorDispatcher::AcceleratorDispatcher(QWidget& window, CommandSink sink, DocumentActive documentActive)
    : QObject(&window), m_window(window), m_sink(std::move(sink)), m_documentActive(std::move(documentActive)) {
    // Keys go to the focus widget first; the tables must see them before any widget inside the window does.
    qApp->installEventFilter(this);
}

AcceleratorDispatcher::~AcceleratorDispatcher() {
    qApp->removeEventFilter(this);
}

unsigned AcceleratorDispatcher::CommandFor(QKeyCombination key) const {
    if (m_view)
        if (const int command = m_view->CommandFor(key); command != 0)
            return static_cast<unsigned>(command);
    if (m_document && m_documentActive())
        if (const int command = m_document->CommandFor(key); command != 0)
            return static_cast<unsigned>(command);
    if (m_frame)
        return static_cast<unsigned>(m_frame->CommandFor(key));
    return 0;
}

bool AcceleratorDispatcher::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
        return false;
    // Only keys meant for this window: dialogs and other top-level windows keep theirs.
    if (static_cast<QWidget*>(watched)->window() != &m_window)
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    // Keypad digits are the same keys as the row of digits.
    const QKeyCombination combination(key->modifiers() & ~Qt::KeypadModifier, static_cast<Qt::Key>(key->key()));
    const unsigned command = CommandFor(combination);
    if (command == 0)
        return false;
    m_sink(command);
    return true;
}
