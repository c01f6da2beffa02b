/*
 * Closes the frame through QWidget::close whenever the document emits CloseRequested.
 */
#include "platform/widgets/DocumentFrame.h"

#include "platform/Document.h"

#include <QMdiSubWindow>

namespace DocumentFrame {

void CloseWithDocument(const CDocument& document, QMdiSubWindow& frame) {
    QObject::connect(&document, &CDocument::CloseRequested, &frame, &QWidget::close);
}

} // namespace DocumentFrame
