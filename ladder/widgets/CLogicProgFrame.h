#pragma once
#include <QMdiSubWindow>

// The child frame of a ladder editor window, without handlers of its own.
class CLogicProgFrame : public QMdiSubWindow {
    Q_OBJECT
public:
    explicit CLogicProgFrame(QWidget* parent = nullptr) : QMdiSubWindow(parent) {
        setObjectName(QStringLiteral("CLogicProgFrame"));
    }
};
