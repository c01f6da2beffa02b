/*
 * Hosts a page that was dragged off a CBCGPTabWnd in a tool window owned by that tab window, under
 * a single-tab bar that copies the home strip's shape and mode. An event filter on that bar turns
 * left-button drags into window moves, and a drop on the home strip hands the page back through
 * Attach, as closing does.
 */
#include "platform/widgets/DetachedTabWindow.h"

#include "platform/widgets/CBCGPTabWnd.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMouseEvent>
#include <QTabBar>
#include <QVBoxLayout>

DetachedTabWindow::DetachedTabWindow(CBCGPTabWnd& home, QWidget* page, const QString& text, const QIcon& icon)
    : QWidget(&home, Qt::Tool), m_home(home), m_page(page), m_tabBar(new QTabBar(this)) {
    setWindowTitle(text);
    setWindowIcon(icon);
    m_tabBar->setShape(home.tabBar()->shape());
    m_tabBar->setDocumentMode(home.documentMode());
    m_tabBar->setExpanding(false);
    m_tabBar->addTab(icon, text);
    m_tabBar->installEventFilter(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(page, 1);
    // The bar goes below the page when the home tabs sit at the south, and above it otherwise.
    layout->insertWidget(home.tabPosition() == QTabWidget::South ? 1 : 0, m_tabBar);
    page->show();
    // An empty floating window never lingers.
    connect(page, &QObject::destroyed, this, &QObject::deleteLater);
}

QWidget* DetachedTabWindow::TakePage() {
    QWidget* page = m_page;
    if (page != nullptr) {
        // Once taken, the page's later destruction must no longer delete this window.
        disconnect(page, nullptr, this, nullptr);
        layout()->removeWidget(page);
    }
    m_page = nullptr;
    return page;
}

void DetachedTabWindow::closeEvent(QCloseEvent* event) {
    m_home.Attach(m_page);
    event->accept();
}

bool DetachedTabWindow::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (watched != m_tabBar ||
        (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease))
        return false;
    const auto* mouse = static_cast<QMouseEvent*>(event);
    switch (type) {
    case QEvent::MouseButtonPress:
        if (mouse->button() == Qt::LeftButton) {
            m_pressed = true;
            m_dragging = false;
            m_pressPos = mouse->globalPosition().toPoint();
            // Pressing at (500,300) with the window at (400,250) gives an offset of (100,50); the
            // mouse at (600,320) then moves the window to (500,270).
            m_grabOffset = m_pressPos - pos();
        }
        break;
    case QEvent::MouseMove:
        if (m_pressed && (mouse->buttons() & Qt::LeftButton)) {
            const QPoint globalPos = mouse->globalPosition().toPoint();
            // Dragging starts only after a Manhattan move of startDragDistance and then stays on
            // until release.
            m_dragging = m_dragging || (globalPos - m_pressPos).manhattanLength() >= QApplication::startDragDistance();
            if (m_dragging)
                move(globalPos - m_grabOffset);
        }
        break;
    case QEvent::MouseButtonRelease:
        if (mouse->button() == Qt::LeftButton) {
            const bool dropped = m_dragging;
            m_pressed = m_dragging = false;
            if (dropped && m_home.IsOnStrip(mouse->globalPosition().toPoint(), m_tabBar->height()))
                m_home.Attach(m_page);
        }
        break;
    default:
        break;
    }
    // Returning false lets the tab bar still handle every mouse event.
    return false;
}
