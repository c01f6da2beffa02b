#pragma once
#include "platform/ColorRef.h"

#include <QStatusBar>
#include <vector>

class QLabel;
class ResourceLibrary;

// The frame's status bar: the message pane (the idle text, or the prompt of the highlighted command), pane 1
// with the PLC link state, and the CAPS, NUM and SCRL indicators.
class CMainStatusBar : public QStatusBar {
    Q_OBJECT
public:
    static constexpr int kLinkStatePane = 1;

    explicit CMainStatusBar(QWidget* parent = nullptr);

    // Creates the panes of the indicator ids (0 for the message pane), each showing the string of its id.
    bool SetIndicators(const std::vector<int>& ids, const ResourceLibrary& resources);
    int PaneCount() const { return static_cast<int>(m_panes.size()); }

    QString GetPaneText(int index) const;
    void SetPaneText(int index, const QString& text);
    void SetPaneWidth(int index, int width);
    void SetPaneBackgroundColor(int index, COLORREF colour);
    // An indicator pane shows the string of its id while on and nothing, at the same width, while off.
    void SetIndicatorOn(int index, bool on);
    COLORREF GetPaneBackgroundColor(int index) const;
    // The widget that shows a pane; null for an index without one.
    QLabel* Pane(int index) const;

private:
    std::vector<QLabel*> m_panes;
    std::vector<QString> m_indicatorTexts;
};
