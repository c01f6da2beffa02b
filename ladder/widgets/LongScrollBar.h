#pragma once
#include <QMetaObject>
#include <QtGlobal>

#include <functional>

class QScrollBar;

// A scroll position over a range that may be longer than a scroll bar's values reach. A range of up to kBarReach
// is the bar's own (the position is the bar's value); a longer one is mapped onto the bar's values in proportion,
// the bar's ends onto the range's ends. Steps and pages (arrows, keys, clicks beside the slider) move the position
// by as many pixels whatever the range; dragging the slider moves it to where the slider stands.
class LongScrollBar {
public:
    static constexpr qint64 kBarReach = qint64(1) << 30;

    // `moved` is called after every change of the position, whoever made it.
    LongScrollBar(QScrollBar& bar, std::function<void()> moved);
    ~LongScrollBar();
    LongScrollBar(const LongScrollBar&) = delete;
    LongScrollBar& operator=(const LongScrollBar&) = delete;

    qint64 Position() const { return m_position; }
    qint64 Maximum() const { return m_maximum; }
    // The position is kept within [0, maximum].
    void SetMaximum(qint64 maximum);
    void SetPosition(qint64 position);

private:
    int ToBar(qint64 position) const;
    qint64 FromBar(int value) const;
    void OnValueChanged(int value);
    void OnAction(int action);
    // Moves the position and the bar to it; the bar's own signals change nothing meanwhile.
    void MoveTo(qint64 position);

    QScrollBar& m_bar;
    std::function<void()> m_moved;
    qint64 m_position = 0;
    qint64 m_maximum = 0;
    bool m_moving = false;
    QMetaObject::Connection m_valueChanged;
    QMetaObject::Connection m_actionTriggered;
};
