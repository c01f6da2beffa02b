#pragma once
#include <QLineEdit>

class CInPlaceCombo;
class CTextBox;
class CXInfoTip;

// The edit part of the operand combo: commits on Enter and on a focus loss that is not to the combo's own list,
// and shows the operand's allowed ranges in a tip while the mouse rests on it.
class CComboEdit : public QLineEdit {
public:
    CComboEdit(CInPlaceCombo& combo, const QString& rangeHint);

    const CXInfoTip& Tip() const { return *m_tip; }
    // Installed on itself once the combo has taken it, so that Enter reaches the commit before the combo's own
    // handling of its edit.
    bool eventFilter(QObject* watched, QEvent* event) override;

protected:
    void focusOutEvent(QFocusEvent* event) override;
    bool event(QEvent* event) override;

private:
    CInPlaceCombo& m_combo;
    CXInfoTip* m_tip; // owned as a child
};
