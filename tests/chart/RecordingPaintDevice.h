#pragma once
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainterPath>
#include <QPolygonF>
#include <QSize>
#include <memory>
#include <vector>

// A paint device that draws nothing and records the polylines and paths painted on it, with the pen colour of
// each.
class RecordingPaintDevice : public QPaintDevice {
public:
    struct Polyline {
        QPolygonF points;
        QColor colour;
    };
    struct Path {
        QPainterPath path;
        QColor colour;
    };

    explicit RecordingPaintDevice(QSize size);
    ~RecordingPaintDevice() override;

    QPaintEngine* paintEngine() const override;
    const std::vector<Polyline>& Polylines() const;
    const std::vector<Path>& Paths() const;

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    class Engine;
    QSize m_size;
    std::unique_ptr<Engine> m_engine;
};
