/*
 * Each bar gets a title widget whose pin toggles auto-hide. Auto-hiding hides the bar and adds its
 * button to a strip for that dock area, created on first use. The button slides the bar out. At
 * most one bar is out, held in m_slidOut. While it is out, an application-wide event filter and
 * the focus-changed handler slide it back in. Unpinning removes the button, hides a strip left
 * empty and shows the bar docked again.
 */
#include "shell/CAutoHideBars.h"

#include <QApplication>
#include <QDockWidget>
#include <QHBoxLayout>
#include <QLabel>
#include <QMainWindow>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QWidgetAction>

namespace {

// Any other area, such as that of a bar with no dock area, puts its strip at the bottom.
Qt::ToolBarArea EdgeOf(Qt::DockWidgetArea area) {
    switch (area) {
    case Qt::LeftDockWidgetArea:
        return Qt::LeftToolBarArea;
    case Qt::RightDockWidgetArea:
        return Qt::RightToolBarArea;
    case Qt::TopDockWidgetArea:
        return Qt::TopToolBarArea;
    default:
        return Qt::BottomToolBarArea;
    }
}

} // namespace

CAutoHideBars::CAutoHideBars(QMainWindow& frame, QString pinToolTip)
    : QObject(&frame), m_frame(frame), m_pinToolTip(std::move(pinToolTip)) {
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { OnFocusChanged(now); });
}

void CAutoHideBars::Add(QDockWidget* bar) {
    auto* title = new QWidget(bar);
    auto* layout = new QHBoxLayout(title);
    layout->setContentsMargins(4, 1, 1, 1);
    auto* caption = new QLabel(bar->windowTitle(), title);
    connect(bar, &QDockWidget::windowTitleChanged, caption, &QLabel::setText);
    auto* pin = new QToolButton(title);
    pin->setObjectName(QStringLiteral("pin"));
    pin->setAutoRaise(true);
    pin->setToolTip(m_pinToolTip);
    pin->setText(QStringLiteral("\u2195"));
    connect(pin, &QToolButton::clicked, this, [this, bar] { SetAutoHide(bar, !IsAutoHidden(bar)); });
    auto* close = new QToolButton(title);
    close->setAutoRaise(true);
    close->setIcon(bar->style()->standardIcon(QStyle::SP_TitleBarCloseButton));
    // Closing hides the bar; its auto-hide state and edge button are left as they are.
    connect(close, &QToolButton::clicked, bar, &QDockWidget::close);
    layout->addWidget(caption, 1);
    layout->addWidget(pin);
    layout->addWidget(close);
    bar->setTitleBarWidget(title);
}

QToolBar* CAutoHideBars::Strip(Qt::DockWidgetArea area) {
    // One strip per dock area; the area number in the object name keeps the strips apart when the
    // frame's state is saved.
    if (QToolBar* strip = m_strips.value(area))
        return strip;
    auto* strip = new QToolBar(&m_frame);
    strip->setObjectName(QStringLiteral("autoHideStrip%1").arg(static_cast<int>(area)));
    strip->setMovable(false);
    strip->setFloatable(false);
    // Keeps the strip out of the frame's list of toggleable bars, so only the code shows and hides
    // it.
    strip->toggleViewAction()->setVisible(false);
    m_frame.addToolBar(EdgeOf(area), strip);
    m_strips.insert(area, strip);
    return strip;
}

void CAutoHideBars::SetAutoHide(QDockWidget* bar, bool on) {
    if (on == IsAutoHidden(bar))
        return;
    const Qt::DockWidgetArea area = m_frame.dockWidgetArea(bar);
    if (on) {
        QToolBar* strip = Strip(area);
        auto* button = new QToolButton(strip);
        button->setText(bar->windowTitle());
        button->setIcon(bar->windowIcon());
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        connect(button, &QToolButton::clicked, this, [this, bar] { SlideOut(bar); });
        // addWidget returns a QWidgetAction that owns the button; it is kept so EdgeButton and
        // unpinning can find it.
        m_buttons.insert(bar, strip->addWidget(button));
        strip->show();
        bar->hide();
        return;
    }
    // Deleting the action below also deletes its button; a strip left with no buttons is hidden.
    QAction* entry = m_buttons.take(bar);
    QToolBar* strip = m_strips.value(area);
    if (strip != nullptr) {
        strip->removeAction(entry);
        if (strip->actions().isEmpty())
            strip->hide();
    }
    delete entry;
    // An unpinned bar that is out is first slid back, removing the filter, and is then shown
    // docked.
    if (m_slidOut == bar)
        SlideBack();
    bar->show();
}

QToolButton* CAutoHideBars::EdgeButton(const QDockWidget* bar) const {
    const auto* entry = qobject_cast<QWidgetAction*>(m_buttons.value(bar));
    return entry ? qobject_cast<QToolButton*>(entry->defaultWidget()) : nullptr;
}

void CAutoHideBars::SlideOut(QDockWidget* bar) {
    if (!IsAutoHidden(bar))
        return;
    // Only one bar is out at a time; the previous one is simply hidden.
    if (m_slidOut && m_slidOut != bar)
        m_slidOut->hide();
    qApp->installEventFilter(this);
    m_slidOut = bar;
    bar->show();
    bar->raise();
    // The focus moves into the bar, so that when it later leaves, the bar slides back.
    bar->setFocus();
}

void CAutoHideBars::SlideBack() {
    qApp->removeEventFilter(this);
    if (QDockWidget* bar = m_slidOut) {
        m_slidOut = nullptr;
        bar->hide();
    }
}

bool CAutoHideBars::KeepsSlidOutBar(const QWidget* widget) const {
    // Needs a bar that is out. The edge button counts so that clicking it does not slide the bar
    // back before the click arrives.
    return widget == m_slidOut || m_slidOut->isAncestorOf(widget) || widget == EdgeButton(m_slidOut);
}

void CAutoHideBars::OnFocusChanged(QWidget* now) {
    // A null focus widget, meaning the focus has left the application, does not slide the bar
    // back.
    if (m_slidOut && now != nullptr && !KeepsSlidOutBar(now))
        SlideBack();
}

bool CAutoHideBars::eventFilter(QObject* watched, QEvent* event) {
    // Only installed while a bar is out. A press inside the frame elsewhere slides it back, whether or not the
    // widget pressed takes the focus (the empty work area takes none).
    if (event->type() == QEvent::MouseButtonPress && m_slidOut && watched->isWidgetType()) {
        const auto* widget = static_cast<QWidget*>(watched);
        if (widget->window() == &m_frame && !KeepsSlidOutBar(widget))
            SlideBack();
    }
    // Always lets the press through, so the widget pressed still gets its click.
    return false;
}
