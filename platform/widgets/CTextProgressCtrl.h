#pragma once
#include "platform/ColorRef.h"

#include <QString>
#include <QWidget>
#include <atomic>

// A progress bar that prints its percentage, after an optional prefix (its window text), across the bar;
// the text changes colour where the bar's edge crosses it. The bar is redrawn only when its filled width
// changes. Position, bounds and text may be set from any thread: the position is stored at once and
// everything that touches the widget is queued to its thread, in call order.
class CTextProgressCtrl : public QWidget {
    Q_OBJECT
public:
    explicit CTextProgressCtrl(QWidget* parent = nullptr);

    // Stores the bounds; nothing is redrawn until the next SetPos or paint.
    void SetRange(int lower, int upper);
    // Stores the position and answers the previous one.
    int SetPos(int position);
    // SetPos with position + step; the step is 1.
    int StepIt();

    // The prefix drawn before the percentage.
    void SetWindowText(const QString& text);
    QString GetWindowText() const { return m_prefix; }

    // What the bar prints at its current position: prefix and percentage, the prefix alone, or nothing.
    QString DisplayText() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    bool HasRange() const { return m_lower < m_upper; }
    double Fraction() const;
    // Repaints at once when the filled width differs from the one drawn last.
    void UpdateBar();
    // Runs the call here when on the widget's thread, else queues it there.
    template <class F> void OnOwnThread(F call);

    std::atomic<int> m_position{0};
    int m_upper = 100;
    int m_lower = 0;
    QString m_prefix;
    int m_barWidth = -1;
    COLORREF m_barColour;
    COLORREF m_backgroundColour;
    COLORREF m_textOverBackground;
    COLORREF m_textOverBar;
};
