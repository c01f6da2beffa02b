/*
 * Gives tests a white RGB32 image drawn through a device context with fixed text metrics, and
 * pixel probes that compare exact colours once Finish has ended painting.
 */
#include "RenderCanvas.h"

namespace {

QImage WhiteImage(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

} // namespace

RenderCanvas::RenderCanvas(int width, int height) : m_image(WhiteImage(width, height)) {}

const QImage& RenderCanvas::Finish() {
    // Ending only an active painter lets Finish be called more than once.
    if (m_painter.isActive())
        m_painter.end();
    return m_image;
}

bool RenderCanvas::HasColor(const QImage& image, const CRect& area, COLORREF color) {
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x)
            if (IsColor(image, x, y, color))
                return true;
    return false;
}

bool RenderCanvas::IsColor(const QImage& image, int x, int y, COLORREF color) {
    // Points outside the image never match, so areas may overhang its edges.
    return image.valid(x, y) && image.pixel(x, y) == ColorRef::ToQColor(color).rgb();
}
