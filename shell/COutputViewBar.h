#pragma once
#include "platform/TextMeasurer.h"
#include "platform/widgets/CBCGPTabWnd.h"

#include <QDockWidget>
#include <memory>

class COutputList;
class ResourceLibrary;

// The output bar at the bottom of the main frame: one tab, "通用输出", holding the output list to which the
// build, the online monitor and the PLC text write. The user may drag the tab off into a floating window; the
// list keeps its lines wherever it is. Lines may come from any thread; they are added on the GUI thread in the
// order each thread sent them.
class COutputViewBar : public QDockWidget {
    Q_OBJECT
public:
    static constexpr int kBarId = 32804;
    static constexpr int kCaptionId = 449;
    static constexpr int kTabCaptionId = 620;

    // Without a measurer the lines are measured with the bar's font.
    explicit COutputViewBar(const ResourceLibrary& resources, QWidget* parent = nullptr,
                            std::unique_ptr<TextMeasurer> measurer = nullptr);

    // Appends the text as a new last line and selects it.
    void AddLine(const QString& text);
    // Continues the line at the caret with the text and moves it to the end, or adds the text as a new line
    // when `newLine` is set or the caret is on the first line (also in an empty list).
    void AppendText(const QString& text, bool newLine);
    // Lets the list scroll horizontally over its widest line.
    void AdjustHorzScroll();

    COutputList& GetOutputList() const { return *m_list; }
    CBCGPTabWnd& GetTabWindow() const { return *m_tabs; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // True when the call was queued for the bar's own thread.
    template <class F> bool PostFromWorker(F call);

    CBCGPTabWnd* m_tabs;
    COutputList* m_list;
};
