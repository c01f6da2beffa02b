#include "shell/DockingBarDocuments.h"

#include "shell/CAutoHideBars.h"
#include "shell/CMDITabGroups.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QDockWidget>
#include <QMainWindow>
#include <QMdiSubWindow>
#include <QMenu>

DockingBarDocuments::DockingBarDocuments(QMainWindow& frame, CMDITabGroups& documents, CAutoHideBars& autoHide,
                                         TitleMenu titleMenu)
    : QObject(&frame), m_frame(frame), m_documents(documents), m_autoHide(autoHide), m_titleMenu(std::move(titleMenu)) {
}

void DockingBarDocuments::Add(QDockWidget& bar) {
    bar.installEventFilter(this);
    // Showing the bar from the bar list shows it where it belongs, with its content.
    connect(bar.toggleViewAction(), &QAction::triggered, this, [this, bar = &bar](bool shown) {
        if (QMdiSubWindow* document = m_barDocuments.value(bar); shown && document != nullptr) {
            Return(*bar, *document);
            document->close();
        }
    });
}

void DockingBarDocuments::ToDocument(QDockWidget& bar) {
    QWidget* content = bar.widget();
    if (content == nullptr || m_barDocuments.contains(&bar))
        return;
    if (m_autoHide.IsAutoHidden(&bar))
        m_autoHide.SetAutoHide(&bar, false);
    // Hidden, the bar keeps its place among the others for its return.
    bar.hide();
    QMdiSubWindow* document = m_documents.AddDocument(content);
    content->show();
    document->setWindowTitle(bar.windowTitle());
    document->setWindowIcon(bar.windowIcon());
    document->installEventFilter(this);
    m_barDocuments.insert(&bar, document);
    emit BarDocumentOpened(document);
}

bool DockingBarDocuments::ToBar(QMdiSubWindow* document) {
    QDockWidget* bar = BarOf(document);
    if (bar == nullptr)
        return false;
    Return(*bar, *document);
    document->close();
    return true;
}

QDockWidget* DockingBarDocuments::BarOf(const QMdiSubWindow* document) const {
    for (auto entry = m_barDocuments.cbegin(); entry != m_barDocuments.cend(); ++entry)
        if (document != nullptr && entry.value() == document)
            return entry.key();
    return nullptr;
}

QByteArray DockingBarDocuments::SaveFrameState() {
    const QList<QDockWidget*> bars = m_barDocuments.keys();
    for (QDockWidget* bar : bars)
        bar->setVisible(true);
    const QByteArray state = m_frame.saveState();
    for (QDockWidget* bar : bars)
        bar->setVisible(false);
    return state;
}

void DockingBarDocuments::ReturnAll() {
    for (QDockWidget* bar : m_barDocuments.keys())
        if (QMdiSubWindow* document = m_barDocuments.value(bar))
            Return(*bar, *document);
}

void DockingBarDocuments::Return(QDockWidget& bar, QMdiSubWindow& document) {
    m_barDocuments.remove(&bar);
    document.removeEventFilter(this);
    if (QWidget* content = document.widget()) {
        // Straight from the document into the bar: the document must not hide itself with its content, nor
        // the content pass through being a window of its own.
        content->removeEventFilter(&document);
        content->setParent(&bar);
        document.setWidget(nullptr);
        bar.setWidget(content);
        content->show();
    }
    bar.show();
    bar.raise();
}

bool DockingBarDocuments::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Close) {
        // A bar's document closed by the user goes back to the bar.
        auto* document = qobject_cast<QMdiSubWindow*>(watched);
        if (QDockWidget* bar = BarOf(document))
            Return(*bar, *document);
        return false;
    }
    auto* bar = qobject_cast<QDockWidget*>(watched);
    if (event->type() != QEvent::ContextMenu || bar == nullptr)
        return false;
    const auto* request = static_cast<QContextMenuEvent*>(event);
    // Only the title: the content has menus of its own.
    if (const QWidget* content = bar->widget(); content != nullptr && content->geometry().contains(request->pos()))
        return false;
    std::unique_ptr<QMenu> menu = m_titleMenu();
    if (!menu)
        return false;
    for (const QAction* entry : menu->actions())
        if (entry->data().toUInt() == kTabbedDocument)
            connect(entry, &QAction::triggered, this, [this, bar] { ToDocument(*bar); });
    // Shown as the frame shows its bar list, without waiting for the choice.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu.release()->popup(request->globalPos());
    return true;
}
