#pragma once
#include "platform/DeviceContext.h"

#include <QPainter>
#include <QPixmap>

// Double buffering: drawing goes into an off-screen pixmap of the target's clip box, which is copied to the
// target at the same place when this object is destroyed. Over a printing target it draws on it directly.
class CMemDC : public CDC {
public:
    explicit CMemDC(CDC& target);
    ~CMemDC() override;

    bool IsMemoryDC() const { return m_isMemoryDC; }

private:
    CDC& m_target;
    bool m_isMemoryDC;
    CRect m_clipBox;
    QPixmap m_bitmap;
    QPainter m_painter;
};
