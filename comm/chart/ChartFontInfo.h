#pragma once
#include <QFont>
#include <QString>

class CDC;

// A font of the chart's captions and title: face, size in tenths of a point, style flags and whether the text
// runs upward. The font is rebuilt on first use after a change; selecting it remembers the font it replaced so
// the caller can put that back.
class ChartFontInfo {
public:
    // Faces are cut to this many characters, as a font record holds no more.
    static constexpr int kMaxFaceLength = 30;

    ChartFontInfo(const QString& face, int size, bool vertical = false);

    void SetFont(const QString& face, int size, bool bold = false, bool italic = false, bool underline = false);
    void SetVertical(bool vertical);
    const QString& Face() const { return m_face; }
    int Size() const { return m_size; }
    bool IsVertical() const { return m_vertical; }

    const QFont& Font();
    void Select(CDC& dc);
    void Restore(CDC& dc);

    // A font of `size` tenths of a point at the screen's 96 pixels per inch, so layouts do not depend on the
    // screen.
    static QFont PointFont(const QString& face, int size, bool bold = false, bool italic = false,
                           bool underline = false);

private:
    QString m_face;
    int m_size;
    bool m_italic = false;
    bool m_bold = false;
    bool m_underline = false;
    bool m_vertical;
    QFont m_font;
    bool m_dirty = true;
    QFont m_previous;
};
