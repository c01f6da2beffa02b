/*
 * Wraps the output list in a dock widget holding a bottom-tabbed tab window whose single tab is
 * the list. AddLine and AppendText may be called from any thread. Calls from a thread other than
 * the bar's are posted to the bar's thread as a copy and rerun there. On each resize the list's
 * horizontal extent is reset to its widest line.
 */
#include "shell/COutputViewBar.h"

#include "platform/GuiThread.h"
#include "platform/TextMeasurerFontMetrics.h"
#include "platform/widgets/CBCGPTabWnd.h"
#include "platform/widgets/ResourceLibrary.h"
#include "shell/COutputList.h"

#include <QFontDatabase>
#include <QThread>

COutputViewBar::COutputViewBar(const ResourceLibrary& resources, QWidget* parent,
                               std::unique_ptr<TextMeasurer> measurer)
    : QDockWidget(resources.LoadString(kCaptionId), parent), m_tabs(new CBCGPTabWnd(this)) {
    setObjectName(QStringLiteral("bar%1").arg(kBarId));
    m_tabs->setTabPosition(QTabWidget::South);
    m_tabs->setDocumentMode(true);
    // Without a measurer from the caller, lines are measured with font metrics.
    if (!measurer)
        measurer = std::make_unique<TextMeasurerFontMetrics>();
    m_list = new COutputList(resources, std::move(measurer), m_tabs);
    m_list->setFont(QFontDatabase::systemFont(QFontDatabase::GeneralFont));
    // A one-pixel frame in the shadow colour of buttons.
    m_list->setFrameStyle(QFrame::Box | QFrame::Plain);
    m_list->setLineWidth(1);
    QPalette palette = m_list->palette();
    // Plain frames are drawn in the WindowText colour, so setting it to Dark colours the one-pixel
    // box.
    palette.setColor(QPalette::WindowText, palette.color(QPalette::Dark));
    m_list->setPalette(palette);
    m_tabs->AddTab(m_list, resources.LoadString(kTabCaptionId), true);
    setWidget(m_tabs);
    setFocusProxy(m_list);
}

template <class F> bool COutputViewBar::PostFromWorker(F call) {
    // On the bar's own thread the caller does the work directly; otherwise the call, with its
    // arguments captured by value, runs later on that thread.
    if (QThread::currentThread() == thread())
        return false;
    GuiThread::Post(this, std::move(call));
    return true;
}

void COutputViewBar::AddLine(const QString& text) {
    if (!PostFromWorker([this, text] { AddLine(text); }))
        m_list->AddLine(text);
}

void COutputViewBar::AppendText(const QString& text, bool newLine) {
    if (PostFromWorker([this, text, newLine] { AppendText(text, newLine); }))
        return;
    const int caret = m_list->currentRow();
    // A new line is added when asked, when the first line is current or when no line is current
    // (-1). Otherwise the caret's line is taken out and re-added at the end with the text
    // appended. With lines a and b and the caret on b, appending c gives a and bc.
    if (newLine || caret <= 0)
        AddLine(text);
    else
        AddLine(m_list->TakeLine(caret) + text);
}

void COutputViewBar::AdjustHorzScroll() {
    // Makes the scrollable width match the widest line measured so far.
    m_list->SetHorizontalExtent(m_list->GetWidestLine());
}

void COutputViewBar::resizeEvent(QResizeEvent* event) {
    QDockWidget::resizeEvent(event);
    AdjustHorzScroll();
}
