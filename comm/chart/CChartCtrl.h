#pragma once
#include "comm/chart/ChartListeners.h"
#include "platform/ColorRef.h"
#include "platform/Geometry.h"
#include "platform/TextMeasurer.h"

#include <QFont>
#include <QPixmap>
#include <QWidget>
#include <array>
#include <map>
#include <memory>
#include <optional>
#include <vector>

class CChartAxis;
class CChartLegend;
class CChartLineSerie;
class CChartSerie;
class CChartStandardAxis;
class CChartTitle;
class CDC;
class QPrintDialog;

// A self-drawn X/Y line chart: up to four axes round a plotting area, line series inside it, a title above and
// a legend beside it. The chart lays itself out and draws into a bitmap on every redraw; painting only copies
// the bitmap and puts the zoom band and the overlays on top, so the background is never erased. Dragging with
// the left button zooms to the band (dragged leftward or upward it restores the set ranges); dragging with the
// right button pans. It knows nothing of what its series mean.
class CChartCtrl : public QWidget {
public:
    enum GradientType {
        GradientHorizontal = 0,
        GradientVertical = 1,
        GradientHorizontalDouble = 2,
        GradientVerticalDouble = 3
    };
    // Red, green, blue, cyan, orange, purple, olive, magenta, dark teal, yellow: the colours of new series.
    static constexpr std::array<COLORREF, 10> kSeriesPalette{0x0000FF, 0x009600, 0xFF0000, 0xFFFF00, 0x0080FF,
                                                             0x800080, 0x008080, 0xFF00FF, 0x808040, 0x00FFFF};
    // The raised 3-D edge.
    static constexpr int kDefaultEdgeType = 5;

    // What a print job knows while it runs.
    struct PrintInfo {
        // The job's pages, numbered from 1.
        int maxPage = 0;
        // Where the job draws: the printer's page in device pixels, then, while a page prints, the chart's
        // logical rectangle on it.
        CRect drawRect;
    };

    // Labels, captions, the legend and the title are measured by `measurer`; without one, with the real fonts.
    explicit CChartCtrl(QWidget* parent = nullptr, std::unique_ptr<TextMeasurer> measurer = nullptr);
    ~CChartCtrl() override;

    // Prints the chart as a document of one page named `title`, at three quarters of its on-screen size stretched
    // over the page: on the printer of a completed print dialog, or, without one, on the printer a print dialog
    // asks for. False when nothing was printed: the dialog cancelled, the document not started or a page failed.
    virtual bool PrintChart(const QString& title, QPrintDialog* completedDialog = nullptr);
    // The steps of a print job on the printer's device context: the print font and the extents, then each page,
    // then the chart back as it was.
    virtual void BeginPrintJob(CDC& dc, PrintInfo& info);
    virtual void PrintPage(CDC& dc, PrintInfo& info);
    virtual void EndPrintJob(CDC& dc, PrintInfo& info);

    // Lays the chart out and draws it into the bitmap, then repaints; while locked it only remembers to.
    void Redraw();
    // Brackets a group of changes so that the group costs one redraw.
    void LockRedraw();
    void UnlockRedraw();
    // Layout and drawing of everything but the background, inside the rectangle.
    virtual void PaintChart(CDC& dc, CRect rect);
    virtual void PaintBackground(CDC& dc, const CRect& rect);

    // A linear axis on the side (0 left, 1 bottom, 2 right, 3 top) in place of the one there before.
    CChartStandardAxis* AddStandardAxis(int side);
    CChartAxis* GetAxis(int side) const;
    CChartAxis* GetLeftAxis() const { return GetAxis(0); }
    CChartAxis* GetBottomAxis() const { return GetAxis(1); }
    CChartAxis* GetRightAxis() const { return GetAxis(2); }
    CChartAxis* GetTopAxis() const { return GetAxis(3); }

    // A line series over the bottom and left axes, coloured from the palette by the number of series.
    CChartLineSerie* AddLineSeries();
    CChartSerie* FindSeries(unsigned id) const;
    void ClearSeries();
    // The series by id, ascending: the drawing order.
    const std::map<unsigned, std::unique_ptr<CChartSerie>>& Series() const { return m_series; }
    // Undoes zooming and panning on every axis.
    void RestoreAxisRanges();
    void SyncScrollBars();

    CChartLegend& Legend() { return *m_legend; }
    CChartTitle& Title() { return *m_title; }
    const CRect& GetPlottingRect() const { return m_plottingRect; }
    const QPixmap& Bitmap() const { return m_bitmap; }

    // Owned extensions drawn over the chart; a listener of mouse events on its parts (not owned).
    void AddOverlay(std::unique_ptr<ChartOverlay> overlay);
    void SetMouseListener(ChartMouseListener* listener) { m_mouseListener = listener; }

    void SetBackgroundColour(COLORREF colour) { m_backgroundColour = colour; }
    COLORREF GetBackgroundColour() const { return m_backgroundColour; }
    void SetBorderColour(COLORREF colour) { m_borderColour = colour; }
    void SetEdgeType(int edge) { m_edgeType = edge; }
    void SetBackgroundGradient(COLORREF outer, COLORREF inner, int type);
    void ShowBackgroundGradient(bool show) { m_gradient = show; }
    void SetPanEnabled(bool enabled) { m_panEnabled = enabled; }
    void SetZoomEnabled(bool enabled) { m_zoomEnabled = enabled; }
    void SetZoomRectColour(COLORREF colour) { m_zoomRectColour = colour; }
    void SetStandardCursor(bool standard) { m_standardCursor = standard; }

    // Draws the series' newest line pieces into the bitmap and repaints.
    void DrawNewSegmentsOf(CChartSerie& series);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    friend class CChartSerie;
    // A new series' id: the number of series alive.
    unsigned TakeSeriesId() { return m_liveSeries++; }
    void ReleaseSeriesId() { --m_liveSeries; }

    void RunPendingRedraw();
    void FillGradient(CDC& dc, const CRect& rect, bool acrossX, COLORREF from, COLORREF to) const;

    void OnLeftButtonDown(const CPoint& point);
    void OnLeftButtonUp(const CPoint& point);
    void OnRightButtonDown(const CPoint& point);
    void OnMouseMove(const CPoint& point);
    void ZoomToBand();
    void PanTo(const CPoint& point);
    void ShowScrollBarUnder(const CPoint& point);
    // Tells the listener which parts the point is on, then offers the event to the series from the highest id
    // down until one takes it.
    void DispatchEvent(int event, const CPoint& point);

    int m_redrawLock = 1;
    bool m_redrawPending = false;
    QPixmap m_bitmap;
    bool m_firstPaintDone = false;
    bool m_gradient = false;
    COLORREF m_gradientOuter = 0;
    COLORREF m_gradientInner = 0;
    int m_gradientType = GradientVertical;
    COLORREF m_backgroundColour = 0;
    COLORREF m_borderColour = 0;
    int m_edgeType = kDefaultEdgeType;
    CRect m_plottingRect;
    std::unique_ptr<TextMeasurer> m_measurer;
    std::map<unsigned, std::unique_ptr<CChartSerie>> m_series;
    std::array<std::unique_ptr<CChartAxis>, 4> m_axes;
    std::unique_ptr<CChartLegend> m_legend;
    std::unique_ptr<CChartTitle> m_title;
    bool m_panEnabled = true;
    bool m_panning = false;
    CPoint m_lastPanPoint;
    bool m_zoomEnabled = true;
    bool m_zooming = false;
    // The corners of the zoom band: where the drag began and where the pointer is.
    CPoint m_zoomStart;
    CPoint m_zoomEnd;
    COLORREF m_zoomRectColour = 0xFFFFFF;
    // Exists only while a print job runs.
    std::optional<QFont> m_printFont;
    // The logical size of the printed chart, and the printer's page in device pixels.
    CSize m_printExtent;
    CSize m_pageExtent;
    std::vector<std::unique_ptr<ChartOverlay>> m_overlays;
    ChartMouseListener* m_mouseListener = nullptr;
    bool m_standardCursor = true;
    unsigned m_liveSeries = 0;
};
