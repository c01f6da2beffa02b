#pragma once
#include "platform/ColorRef.h"
#include "platform/Geometry.h"

#include <QString>
#include <memory>
#include <vector>

class CChartAxisLabel;
class CChartCtrl;
class CChartGrid;
class CChartScrollBar;
class CChartSerie;
class CDC;

// An axis along one side of the chart's plotting area: maps values to pixels and back, reserves the margin its
// labels and caption need, draws its line, ticks, labels, caption and grid, fits its range to its series and
// zooms, pans and scrolls. The tick rule belongs to the derived axis.
class CChartAxis {
public:
    enum Side { Left = 0, Bottom = 1, Right = 2, Top = 3 };
    enum AutoMode { Manual = 0, AllPoints = 1, VisiblePoints = 2 };

    CChartAxis();
    virtual ~CChartAxis();
    CChartAxis(const CChartAxis&) = delete;
    CChartAxis& operator=(const CChartAxis&) = delete;

    virtual void SetCentredMode(bool centred);
    virtual double PixelToValue(int pixel) const;
    virtual double FirstTickValue() const = 0;
    virtual bool NextTickValue(double value, double& next) const = 0;
    virtual int TickPixel(double value) const = 0;
    virtual int CentredValueToPixel(double value) const = 0;
    virtual int LinearValueToPixel(double value) const;
    virtual QString TickLabelText(double value) const = 0;
    virtual void ComputeTickStep() = 0;
    virtual void ComputeFirstTick() = 0;
    virtual void ScrollSteps(int& steps, int& position) const;
    virtual void ScrollBySteps(int previous, int position, bool mirrored);
    virtual void PanByPixels(int from, int to);
    // The only way zooming, panning and scrolling change the range; the caller redraws.
    virtual void ZoomToRange(double minimum, double maximum);

    // Joins the chart on the side; the chart puts the axis in its place.
    void Attach(CChartCtrl* chart, int side);

    // The conversion everything uses: an empty range puts every value in the middle of the axis.
    int ValueToPixel(double value) const;
    void SetRange(double minimum, double maximum);
    void RestoreRange();
    // Refits an automatic range to the series (always false).
    bool FitAutoRange();
    void RegisterSeries(CChartSerie* series);
    void UnregisterSeries(CChartSerie* series);
    const std::vector<CChartSerie*>& Series() const { return m_series; }

    // Layout steps of the chart.
    void SetAxisGeometry(const CRect& plotting, const CRect& chart);
    int ReserveMargin(CDC& dc, CRect& plotting, const CRect& chart);
    void DrawAxis(CDC& dc);
    void PlaceScrollBar();
    void SyncScrollBar();
    // Whether the scroll bar's low end stands for the axis's high values.
    bool IsScrollMirrored() const;

    // The values ticked: the first tick and each next one while it stays within the maximum and advances, at
    // most one per pixel of the axis.
    std::vector<double> TickValues() const;
    // Whether a pixel lies between the start and end pixels.
    bool InSpan(int pixel) const;

    int GetSide() const { return m_side; }
    bool IsHorizontal() const { return m_horizontal; }
    bool IsSecondary() const { return m_secondary; }
    double GetMin() const { return m_minimum; }
    double GetMax() const { return m_maximum; }
    double GetSetMin() const { return m_setMinimum; }
    double GetSetMax() const { return m_setMaximum; }
    int GetStartPixel() const { return m_startPixel; }
    int GetEndPixel() const { return m_endPixel; }
    const CRect& GetAxisRect() const { return m_axisRect; }
    int GetMargin() const { return m_margin; }
    CChartCtrl* GetChart() const { return m_chart; }
    CChartGrid& Grid() { return *m_grid; }
    CChartAxisLabel& Caption() { return *m_caption; }
    CChartScrollBar* ScrollBar() const { return m_scrollBar.get(); }

    bool IsInverted() const { return m_inverted; }
    void SetInverted(bool inverted) { m_inverted = inverted; }
    int GetAutoMode() const { return m_autoMode; }
    void SetAutoMode(int mode) { m_autoMode = mode; }
    bool IsVisible() const { return m_visible; }
    void SetVisible(bool visible) { m_visible = visible; }
    bool IsCentredMode() const { return m_centred; }
    bool HasAutoTicks() const { return m_autoTicks; }
    void SetAutoTicks(bool automatic) { m_autoTicks = automatic; }
    void SetTickLabelFont(const QString& face, int size);
    void SetTickLabelColour(COLORREF colour) { m_tickLabelColour = colour; }
    void SetAxisColour(COLORREF colour) { m_axisColour = colour; }
    // A fixed margin, used while the automatic margin is off.
    void SetMargin(bool automatic, int margin);
    bool IsZoomEnabled() const { return m_zoomEnabled; }
    void SetZoomEnabled(bool enabled) { m_zoomEnabled = enabled; }
    double GetMinSpan() const { return m_minSpan; }
    void SetMinSpan(double span) { m_minSpan = span; }

protected:
    bool IsEmptyRange() const { return m_minimum == m_maximum; }
    // The absolute pixel distance between start and end.
    int Span() const;
    // The pixel `distance` pixels from the minimum's end; far distances are clamped so they stay integers.
    int PixelAt(double distance) const;

    CChartCtrl* m_chart = nullptr;
    bool m_horizontal = true;
    bool m_inverted = false;
    int m_autoMode = Manual;
    bool m_visible = true;
    bool m_secondary = false;
    double m_maximum = 0.0;
    double m_minimum = 0.0;
    double m_setMinimum = 0.0;
    double m_setMaximum = 0.0;
    bool m_autoTicks = true;
    bool m_centred = false;
    int m_startPixel = 0;
    int m_endPixel = 0;

private:
    // The range over all points or the visible points of the series: both start at 0, the first series sets
    // them to its bounds and the others widen them.
    void SeriesRange(bool visibleOnly, double& low, double& high) const;
    void RedrawChart();
    // The largest extent of a tick label drawn within the span.
    CSize MaxTickLabelSize(CDC& dc) const;
    void DrawTick(CDC& dc, double value, int captionWidth);

    int m_side = Bottom;
    CRect m_axisRect;
    int m_tickFontSize = 80;
    QString m_tickFontFace = QStringLiteral("Microsoft Sans Serif");
    COLORREF m_tickLabelColour = 0;
    COLORREF m_axisColour = 0;
    std::unique_ptr<CChartGrid> m_grid;
    std::unique_ptr<CChartAxisLabel> m_caption;
    std::vector<CChartSerie*> m_series;
    bool m_autoMargin = true;
    int m_margin = 0;
    bool m_zoomEnabled = true;
    double m_minSpan = 0.001;
    std::unique_ptr<CChartScrollBar> m_scrollBar;
};
