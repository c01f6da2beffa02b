/*
 * Builds the status bar out of one label per indicator id and lets callers read and change each
 * pane's text, width and background colour by its position. SetIndicators must run before any pane
 * exists, and each call rebuilds every pane from scratch. The labels and the texts they were
 * created with sit in two vectors kept in step, so one index is valid in both. SetIndicatorOn
 * restores a pane's text from the second vector.
 */
#include "shell/CMainStatusBar.h"

#include "platform/widgets/ResourceLibrary.h"

#include <QLabel>

CMainStatusBar::CMainStatusBar(QWidget* parent) : QStatusBar(parent) {
    setObjectName(QStringLiteral("statusBar59393"));
}

// Old panes are removed and deleted first, so repeated calls replace panes rather than stacking
// them; the result is always true. For ids {0, 5, 6}, pane 0 is the message pane, stretched over
// the spare width on the left, and panes 1 and 2 are permanent panes on the right.
bool CMainStatusBar::SetIndicators(const std::vector<int>& ids, const ResourceLibrary& resources) {
    for (QLabel* pane : m_panes) {
        removeWidget(pane);
        delete pane;
    }
    m_panes.clear();
    m_indicatorTexts.clear();
    for (const int id : ids) {
        auto* pane = new QLabel(this);
        pane->setObjectName(QStringLiteral("pane%1").arg(id));
        if (id == 0) {
            // The message pane shows the idle text; a command's prompt covers it while the command is highlighted.
            pane->setText(resources.LoadString(57345));
            addWidget(pane, 1);
        } else {
            pane->setText(resources.LoadString(id));
            pane->setAlignment(Qt::AlignCenter);
            pane->setFrameStyle(QFrame::Panel | QFrame::Sunken);
            // The minimum width is taken while the label still shows its full string, so emptying
            // it later leaves the pane's width unchanged.
            pane->setMinimumWidth(pane->sizeHint().width());
            addPermanentWidget(pane);
        }
        m_panes.push_back(pane);
        // Stored in the same order as m_panes, so the index checked by Pane is also valid here.
        m_indicatorTexts.push_back(pane->text());
    }
    return true;
}

// A negative index or one past the last pane gives null, and each setter then does nothing.
QLabel* CMainStatusBar::Pane(int index) const {
    return index >= 0 && index < PaneCount() ? m_panes[static_cast<size_t>(index)] : nullptr;
}

QString CMainStatusBar::GetPaneText(int index) const {
    const QLabel* pane = Pane(index);
    return pane ? pane->text() : QString();
}

void CMainStatusBar::SetPaneText(int index, const QString& text) {
    if (QLabel* pane = Pane(index))
        pane->setText(text);
}

void CMainStatusBar::SetPaneWidth(int index, int width) {
    if (QLabel* pane = Pane(index))
        pane->setFixedWidth(width);
}

void CMainStatusBar::SetPaneBackgroundColor(int index, COLORREF colour) {
    QLabel* pane = Pane(index);
    if (pane == nullptr)
        return;
    // The sunken frame is dropped, and auto-fill makes the label paint its whole area with the
    // palette's Window colour set below.
    pane->setFrameStyle(QFrame::NoFrame);
    pane->setAutoFillBackground(true);
    QPalette palette = pane->palette();
    palette.setColor(QPalette::Window, ColorRef::ToQColor(colour));
    pane->setPalette(palette);
}

void CMainStatusBar::SetIndicatorOn(int index, bool on) {
    if (QLabel* pane = Pane(index))
        pane->setText(on ? m_indicatorTexts[static_cast<size_t>(index)] : QString());
}

// Without a pane the result is 0; a pane never coloured returns the Window colour of its inherited
// palette.
COLORREF CMainStatusBar::GetPaneBackgroundColor(int index) const {
    const QLabel* pane = Pane(index);
    return pane ? ColorRef::FromQColor(pane->palette().color(QPalette::Window)) : 0;
}
