#pragma once
#include <QByteArray>
#include <QColor>
#include <QSize>
#include <QString>
#include <optional>
#include <vector>

// A toolbar of the resource library, read from our XML form:
//   <toolbar id="128" width="16" height="16" bitmap="128" hotBitmap="151" hotBitmapLowColour="154"
//            colourKey="#c0c0c0"><button id="32846"/><separator/>...</toolbar>
// The image strips hold one image per button, in order; separators have none.
class ToolbarResource {
public:
    // Null with a message in *error when the text is no well-formed toolbar.
    static std::optional<ToolbarResource> Parse(const QByteArray& xml, QString* error);

    int Id() const { return m_id; }
    QSize ButtonSize() const { return m_buttonSize; }
    // Command ids in order, 0 for a separator.
    const std::vector<int>& Entries() const { return m_entries; }
    int ButtonCount() const;

    int BitmapId() const { return m_bitmap; }
    // 0 when the toolbar has no hot images.
    int HotBitmapId() const { return m_hotBitmap; }
    // Hot images for screens of 8 bits per pixel or fewer; 0 when none.
    int HotBitmapLowColourId() const { return m_hotBitmapLowColour; }
    // The strip colour that becomes transparent.
    QColor ColourKey() const { return m_colourKey; }

private:
    int m_id = 0;
    QSize m_buttonSize;
    std::vector<int> m_entries;
    int m_bitmap = 0;
    int m_hotBitmap = 0;
    int m_hotBitmapLowColour = 0;
    QColor m_colourKey;
};
