#pragma once
#include "platform/DeviceContext.h"
#include "platform/TextMeasurerFixed.h"

#include <QImage>
#include <QPainter>

// A white image with a device context on it, measuring with fixed metrics of 8 x 16 per character.
class RenderCanvas {
public:
    explicit RenderCanvas(int width = 200, int height = 60);

    CDC& Dc() { return m_dc; }
    const TextMeasurer& Measurer() const { return m_measurer; }
    // Ends painting and answers the image.
    const QImage& Finish();

    // Whether any pixel of the area (right and bottom exclusive) has the colour.
    static bool HasColor(const QImage& image, const CRect& area, COLORREF color);
    static bool IsColor(const QImage& image, int x, int y, COLORREF color);

private:
    QImage m_image;
    QPainter m_painter{&m_image};
    TextMeasurerFixed m_measurer{8, 16};
    CDC m_dc{&m_painter, m_measurer};
};
