#pragma once
#include "platform/widgets/CXInfoTip.h"

#include <QFont>
#include <QLineEdit>

// An edit field that shows a hover tip (in "Courier New") when the mouse rests on it.
class CTipEdit : public QLineEdit {
public:
    explicit CTipEdit(QWidget* parent = nullptr);

    // Creates the tip on first use with the edit as its one tool; an empty text does nothing.
    void SetTipText(const QString& text);
    CXInfoTip& Tip() { return m_tip; }

protected:
    bool event(QEvent* event) override;

private:
    QFont m_font;
    CXInfoTip m_tip;
};
