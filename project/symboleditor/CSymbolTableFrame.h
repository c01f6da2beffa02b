#pragma once
#include <QMdiSubWindow>

// The child frame of a symbol table window, without handlers of its own.
class CSymbolTableFrame : public QMdiSubWindow {
    Q_OBJECT
public:
    explicit CSymbolTableFrame(QWidget* parent = nullptr) : QMdiSubWindow(parent) {
        setObjectName(QStringLiteral("CSymbolTableFrame"));
    }
};
