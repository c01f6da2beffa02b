/*
 * Connects to the event dispatcher of this object's thread. Each time that dispatcher is about to
 * block, the watch asks the `views` function afresh for the open views and repaints each one that
 * has a unit, is visible and whose layout is due.
 */
#include "ladder/widgets/LayoutChangeWatch.h"

#include "ladder/CLogicProg.h"
#include "ladder/CLogicProgModel.h"
#include "ladder/widgets/CLogicProgView.h"

#include <QAbstractEventDispatcher>

LayoutChangeWatch::LayoutChangeWatch(std::function<std::vector<CLogicProgView*>()> views, QObject* parent)
    : QObject(parent), m_views(std::move(views)) {
    // When the thread has no dispatcher, no connection is made and the watch never paints
    // anything.
    if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance(thread()))
        connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, [this] { PaintDueViews(); });
}

void LayoutChangeWatch::PaintDueViews() const {
    // The list is fetched on every pass, so views opened or closed after construction are covered
    // without re-registering.
    for (CLogicProgView* view : m_views()) {
        const CLogicProg* unit = view->GetUnit();
        if (unit && view->isVisible() && CLogicProgModel::IsLayoutDue(*unit))
            view->PaintNow();
    }
}
