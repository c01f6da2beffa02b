#pragma once
#include <QMdiSubWindow>

// The child frame of the element-usage window: each time it becomes the active window its view rebuilds the
// cross-reference index and lays its grid out again.
class CGEUseStatusFrame : public QMdiSubWindow {
    Q_OBJECT
public:
    explicit CGEUseStatusFrame(QWidget* parent = nullptr);
};
