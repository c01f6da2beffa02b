/*
 * Builds the workspace dock widget: the project tree with no frame of its own, inside a box frame
 * with a one-pixel border.
 */
#include "shell/CWorkSpaceBar.h"

#include "platform/widgets/ResourceLibrary.h"
#include "shell/CMainFrame.h"
#include "shell/CProjectTreeCtrl.h"

#include <QFrame>
#include <QVBoxLayout>

CWorkSpaceBar::CWorkSpaceBar(CMainFrame& frame, const ResourceLibrary& resources)
    : QDockWidget(resources.LoadString(kCaptionId), &frame) {
    // QMainWindow's saveState and restoreState find dock widgets by object name, so the name must
    // be stable ("bar32803").
    setObjectName(QStringLiteral("bar%1").arg(kBarId));
    auto* border = new QFrame(this);
    border->setFrameShape(QFrame::Box);
    border->setLineWidth(1);
    border->setForegroundRole(QPalette::Dark);
    auto* layout = new QVBoxLayout(border);
    // A one-pixel margin matches the box's one-pixel line, so the tree sits just inside the
    // border.
    layout->setContentsMargins(1, 1, 1, 1);
    m_tree = new CProjectTreeCtrl(frame, resources, border);
    // With no frame of its own, the tree shows only the outer one-pixel box.
    m_tree->setFrameShape(QFrame::NoFrame);
    // The bar may be made as small as the frame's other bars; the tree scrolls.
    m_tree->setMinimumSize(1, 1);
    layout->addWidget(m_tree);
    setWidget(border);
}
