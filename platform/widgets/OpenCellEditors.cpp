#include "platform/widgets/OpenCellEditors.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QPointer>

namespace {

class CommitBeforeClose : public QObject {
public:
    explicit CommitBeforeClose(QWidget& window) : QObject(&window) { window.installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Close && watched->isWidgetType())
            OpenCellEditors::CommitAll(*static_cast<QWidget*>(watched));
        return false;
    }
};

} // namespace

namespace OpenCellEditors {

void Commit(QAbstractItemView& view) {
    // The grids keep no editors open for good (no index widgets), so an editor at the current cell is being typed.
    const QModelIndex cell = view.currentIndex();
    const QPointer<QWidget> editor = view.indexWidget(cell);
    if (editor == nullptr)
        return;
    QAbstractItemDelegate* delegate = view.itemDelegateForIndex(cell);
    // What the delegate does on Enter. A message shown by the check may have ended the editor meanwhile.
    emit delegate->commitData(editor);
    if (editor != nullptr)
        emit delegate->closeEditor(editor, QAbstractItemDelegate::SubmitModelCache);
}

void CommitAll(QWidget& root) {
    QList<QPointer<QAbstractItemView>> views;
    if (auto* view = qobject_cast<QAbstractItemView*>(&root))
        views << view;
    for (QAbstractItemView* view : root.findChildren<QAbstractItemView*>())
        views << view;
    for (const QPointer<QAbstractItemView>& view : views)
        if (view != nullptr)
            Commit(*view);
}

void CommitOnClose(QWidget& window) {
    new CommitBeforeClose(window);
}

} // namespace OpenCellEditors
