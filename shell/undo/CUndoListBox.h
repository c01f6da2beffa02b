#pragma once
#include <QListWidget>
#include <functional>

// The list of the undo drop-down: hovering name k selects the names 0 to k, and a release over name k chooses
// k + 1 steps.
class CUndoListBox : public QListWidget {
    Q_OBJECT
public:
    // `hovered` hears the number of selected names while the mouse moves over them, `chosen` the number of steps
    // of a release over a name.
    CUndoListBox(std::function<void(int count)> hovered, std::function<void(int steps)> chosen,
                 QWidget* parent = nullptr);

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    // The row under the point of the viewport, -1 outside the names.
    int RowAt(const QPoint& point) const;

    std::function<void(int count)> m_hovered;
    std::function<void(int steps)> m_chosen;
};
