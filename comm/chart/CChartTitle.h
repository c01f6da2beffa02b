#pragma once
#include "comm/chart/ChartFontInfo.h"
#include "platform/ColorRef.h"
#include "platform/Geometry.h"

#include <QStringList>
#include <map>

class CDC;

// The title: lines of text centred above the plotting area, each in the title's font or one of its own.
// Without lines it takes no space.
class CChartTitle {
public:
    CChartTitle();
    virtual ~CChartTitle() = default;

    void AddString(const QString& line) { m_lines.append(line); }
    void RemoveAll();
    void SetLineFont(int line, const ChartFontInfo& font);
    bool IsVisible() const { return m_visible; }
    void SetVisible(bool visible) { m_visible = visible; }
    ChartFontInfo& Font() { return m_font; }
    void SetColour(COLORREF colour) { m_colour = colour; }
    const CRect& GetRect() const { return m_rect; }
    void SetRect(const CRect& rect) { m_rect = rect; }

    CSize TitleSize(CDC& dc);
    void DrawTitle(CDC& dc);

private:
    ChartFontInfo& FontOfLine(int line);

    QStringList m_lines;
    std::map<int, ChartFontInfo> m_lineFonts;
    bool m_visible = true;
    ChartFontInfo m_font;
    COLORREF m_colour = 0;
    CRect m_rect;
};
