#include "platform/widgets/WindowTitleWidth.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QSpacerItem>

namespace WindowTitleWidth {

namespace {
// The window's icon and up to three buttons beside the title, with their spacing. Qt's message box keeps 50,
// too little beside the buttons of common window managers.
constexpr int kTitleBarRoom = 110;
} // namespace

int Needed(const QString& title) {
    if (title.isEmpty())
        return 0;
    // Window managers often draw titles bold.
    QFont font = QApplication::font("QMdiSubWindowTitleBar");
    font.setBold(true);
    return QFontMetrics(font).horizontalAdvance(title) + kTitleBarRoom;
}

void KeepTitleWhole(QWidget& window) {
    const int needed = Needed(window.windowTitle());
    const QSize minimum = window.minimumSizeHint().expandedTo(window.minimumSize());
    if (needed <= minimum.width())
        return;
    window.setMinimumSize(needed, minimum.height());
}

void KeepTitleWhole(QMessageBox& box) {
    // The box fixes its size from its layout's minimum when it is shown: a row as wide as the title widens it.
    auto* layout = qobject_cast<QGridLayout*>(box.layout());
    const int needed = Needed(box.windowTitle());
    if (!layout || needed == 0)
        return;
    const QMargins margins = layout->contentsMargins();
    layout->addItem(
        new QSpacerItem(needed - margins.left() - margins.right(), 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
        layout->rowCount(), 0, 1, layout->columnCount());
}

} // namespace WindowTitleWidth
