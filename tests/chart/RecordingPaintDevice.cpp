/*
 * Records instead of drawing: the private engine keeps the pen from each state update and stores
 * every outline polyline and path with that pen's colour. The device hands out its one engine and
 * reports the size it was built with at 96 dpi, depth 32 and ratio 1. Recordings live in the
 * engine the device owns, so they outlast the painter and pile up across painters.
 */
#include "tests/chart/RecordingPaintDevice.h"

class RecordingPaintDevice::Engine : public QPaintEngine {
public:
    // Claiming every feature lets QPainter pass shapes straight to this engine instead of breaking
    // them down.
    Engine() : QPaintEngine(QPaintEngine::AllFeatures) {}

    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState& state) override {
        // Only pen changes are tracked, so each shape gets the colour of the pen current when it
        // is drawn.
        if (state.state() & QPaintEngine::DirtyPen)
            m_pen = state.pen();
    }
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    // Only outline calls are kept; filled polygons are dropped.
    void drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) override {
        if (mode == PolylineMode)
            polylines.push_back({QPolygonF(QList<QPointF>(points, points + count)), m_pen.color()});
    }
    // Integer points are converted and sent through the float overload, so both end up in one
    // list.
    void drawPolygon(const QPoint* points, int count, PolygonDrawMode mode) override {
        QPolygonF converted;
        for (int i = 0; i < count; ++i)
            converted << QPointF(points[i]);
        drawPolygon(converted.constData(), count, mode);
    }
    void drawPath(const QPainterPath& path) override { paths.push_back({path, m_pen.color()}); }
    Type type() const override { return QPaintEngine::User; }

    std::vector<Polyline> polylines;
    std::vector<Path> paths;

private:
    QPen m_pen;
};

RecordingPaintDevice::RecordingPaintDevice(QSize size) : m_size(size), m_engine(std::make_unique<Engine>()) {}

RecordingPaintDevice::~RecordingPaintDevice() = default;

QPaintEngine* RecordingPaintDevice::paintEngine() const {
    return m_engine.get();
}

const std::vector<RecordingPaintDevice::Polyline>& RecordingPaintDevice::Polylines() const {
    return m_engine->polylines;
}

const std::vector<RecordingPaintDevice::Path>& RecordingPaintDevice::Paths() const {
    return m_engine->paths;
}

int RecordingPaintDevice::metric(PaintDeviceMetric metric) const {
    switch (metric) {
    case PdmWidth:
        return m_size.width();
    case PdmHeight:
        return m_size.height();
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY:
        return 96;
    case PdmDepth:
        return 32;
    case PdmDevicePixelRatio:
        return 1;
    case PdmDevicePixelRatioScaled:
        return static_cast<int>(QPaintDevice::devicePixelRatioFScale());
    default:
        return 1;
    }
}
