/*
 * Lays out and draws the chart's legend, one entry per visible series with a non-empty name, in
 * ascending id order: a sample the series draws itself beside its name. ComputeLegendRect sizes
 * the box from the measured names and places it either docked to a side of the chart rectangle or
 * at a free position. ReserveLegendSpace computes it and then shrinks the chart rectangle for a
 * docked legend. DrawLegend uses the rectangle computed last, so layout has to run before drawing.
 */
#include "comm/chart/CChartLegend.h"

#include "comm/chart/CChartCtrl.h"
#include "comm/chart/CChartSerie.h"
#include "comm/chart/ChartFontInfo.h"
#include "comm/chart/ChartTextOut.h"
#include "platform/DeviceContext.h"
#include "platform/TextMeasurer.h"

#include <algorithm>

CChartLegend::CChartLegend(CChartCtrl* chart) : m_chart(chart) {}

void CChartLegend::SetFont(const QString& face, int size) {
    m_fontFace = face;
    m_fontSize = size;
}

void CChartLegend::DockLegend(int side) {
    m_docked = true;
    m_side = side;
}

void CChartLegend::UndockLegend(const CPoint& position) {
    m_docked = false;
    m_position = position;
}

void CChartLegend::SetShadow(bool shadow, int depth) {
    m_shadow = shadow;
    m_shadowDepth = depth;
}

QFont CChartLegend::Font() const {
    return ChartFontInfo::PointFont(m_fontFace, m_fontSize);
}

// Sizing and drawing both call this, so they see the same entries as long as the series do not
// change in between.
std::vector<const CChartSerie*> CChartLegend::Entries() const {
    std::vector<const CChartSerie*> entries;
    for (const auto& [id, series] : m_chart->Series())
        if (series->IsVisible() && !series->GetName().isEmpty())
            entries.push_back(series.get());
    return entries;
}

void CChartLegend::ComputeLegendRect(CDC& dc, const CRect& chartRect) {
    // Starting empty means that a hidden legend, one with no entries or one on an unknown side
    // ends with an empty rectangle, which the other methods treat as no legend.
    m_rect = CRect();
    const std::vector<const CChartSerie*> entries = Entries();
    if (!m_visible || entries.empty())
        return;
    const QFont font = Font();
    const TextMeasurer& measurer = dc.GetMeasurer();
    int width = 0;
    int height = 0;
    if (m_horizontalLayout) {
        int tallest = 0;
        for (const CChartSerie* series : entries) {
            const CSize name = measurer.TextSize(font, series->GetName());
            // Each entry takes the sample, the name and 14 pixels of padding and gap. With a
            // sample width of 20 and names 30 and 40 wide: 64+74=138, less the last 6 of gap,
            // gives 132.
            width += m_sampleWidth + name.cx + 14;
            tallest = std::max(tallest, name.cy);
        }
        width -= 6;
        height = std::max(m_entryHeight, tallest) + 8;
    } else {
        int widest = 0;
        // Each row is the taller of the entry height and the name plus 2. With an entry height of
        // 10 and names 12 and 8 high: 6+14+12=32.
        height = 6;
        for (const CChartSerie* series : entries) {
            const CSize name = measurer.TextSize(font, series->GetName());
            height += std::max(m_entryHeight, name.cy) + 2;
            widest = std::max(widest, name.cx);
        }
        width = m_sampleWidth + widest + 12;
    }
    if (!m_docked) {
        m_rect = CRect(m_position.x, m_position.y, m_position.x + width, m_position.y + height + 2);
        return;
    }
    const CRect& r = chartRect;
    // Left and right docks centre the box vertically, top and bottom docks horizontally. With a
    // top of 0, a bottom of 400 and a height of 50: 0+200-26=174.
    const int middleTop = r.top + (r.bottom - r.top) / 2 - (height + 2) / 2;
    const int middleLeft = r.left + (r.right - r.left) / 2 - width / 2;
    CPoint at;
    switch (m_side) {
    case DockRight:
        at = CPoint(r.right - width - 6, middleTop);
        break;
    case DockLeft:
        at = CPoint(r.left + 3, middleTop);
        break;
    case DockTop:
        at = CPoint(middleLeft, r.top + 3);
        break;
    case DockBottom:
        at = CPoint(middleLeft, r.bottom - height - 2);
        break;
    default:
        return;
    }
    m_rect = CRect(at, CSize(width, height));
}

void CChartLegend::ReserveLegendSpace(CDC& dc, CRect& chartRect) {
    ComputeLegendRect(dc, chartRect);
    // A floating legend takes no space. The default case is reached only for DockBottom, because
    // unknown sides already ended with an empty rectangle.
    if (m_rect.IsRectEmpty() || !m_docked)
        return;
    switch (m_side) {
    case DockRight:
        // A 2-pixel gap is kept between the legend and the area left to the chart.
        chartRect.right = m_rect.left - 2;
        break;
    case DockLeft:
        chartRect.left = m_rect.right + 2;
        break;
    case DockTop:
        chartRect.top = m_rect.bottom + 2;
        break;
    default:
        chartRect.bottom = m_rect.top - 2;
        break;
    }
}

void CChartLegend::DrawLegend(CDC& dc) {
    if (!m_visible || m_rect.IsRectEmpty())
        return;
    // The shadow is filled first, moved down and right by the depth, so the box covers it except
    // for an L-shaped strip.
    if (m_shadow) {
        CRect shadow = m_rect;
        shadow.OffsetRect(m_shadowDepth, m_shadowDepth);
        dc.FillSolidRect(shadow, m_shadowColour);
    }
    if (!m_transparent)
        dc.FillSolidRect(m_rect, m_backgroundColour);
    // A black outline with a null brush, so the fill just drawn, or the chart under a transparent
    // legend, shows through.
    const LOGPEN oldPen = dc.SelectPen(LOGPEN{PenStyle::Solid, {0, 0}, 0});
    const LOGBRUSH oldBrush = dc.SelectBrush(CDC::NullBrush());
    dc.Rectangle(m_rect);
    dc.SelectBrush(oldBrush);
    dc.SelectPen(oldPen);

    const QFont oldFont = dc.SelectFont(Font());
    const BkMode oldMode = dc.SetBkMode(BkMode::Transparent);
    // The first sample sits 2 pixels in and 5 pixels down, and is entryHeight+1 high.
    CRect sample(m_rect.left + 2, m_rect.top + 5, m_rect.left + 2 + m_sampleWidth, m_rect.top + m_entryHeight + 6);
    for (const CChartSerie* series : Entries()) {
        const QString name = series->GetName();
        const CSize extent = dc.GetTextExtent(name);
        CRect drawn = sample;
        int step = m_entryHeight;
        // A name taller than the entry height is top-aligned with the sample, the sample moves
        // down to its middle and the row grows to the text height. With a sample 11 high and text
        // 20 high, the sample moves down 5. Other names are centred on the sample.
        if (extent.cy > m_entryHeight) {
            ChartTextOut(dc, CPoint(sample.right + 4, sample.top), name);
            drawn.OffsetRect(0, extent.cy / 2 - sample.Height() / 2);
            step = extent.cy;
        } else {
            ChartTextOut(dc, CPoint(sample.right + 4, (sample.top + sample.bottom) / 2 - extent.cy / 2), name);
        }
        series->DrawLegendSample(dc, drawn);
        // The steps match ComputeLegendRect: width plus 14 across, or the row height plus 2 down.
        if (m_horizontalLayout)
            sample.OffsetRect(m_sampleWidth + extent.cx + 14, 0);
        else
            sample.OffsetRect(0, step + 2);
    }
    dc.SetBkMode(oldMode);
    dc.SelectFont(oldFont);
}
