/*
 * An MDI child window that is deleted once closed and lets its view's document refuse the close: a
 * false OnCloseDocument ignores the event, otherwise the window closes normally.
 */
#include "codegen/ui/CCodeFrame.h"

#include "codegen/ui/CCodeDoc.h"
#include "codegen/ui/CCodeView.h"

#include <QCloseEvent>

CCodeFrame::CCodeFrame(QWidget* parent) : QMdiSubWindow(parent) {
    setAttribute(Qt::WA_DeleteOnClose);
}

CCodeDoc* CCodeFrame::GetActiveDocument() const {
    auto* view = qobject_cast<CCodeView*>(widget());
    return view ? &view->GetDocument() : nullptr;
}

void CCodeFrame::closeEvent(QCloseEvent* event) {
    CCodeDoc* document = GetActiveDocument();
    if (document && !document->OnCloseDocument()) {
        event->ignore();
        return;
    }
    QMdiSubWindow::closeEvent(event);
}
