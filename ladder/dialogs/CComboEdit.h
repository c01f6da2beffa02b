#pragma once
#include <QLineEdit>
#include <memory>

class CInPlaceCombo;
class QMenu;
class CTextBox;
class CXInfoTip;

// The edit part of the operand combo: commits on a focus loss that is not to the combo's own list (the combo
// itself commits on Enter), and shows the operand's allowed ranges in a tip while the mouse rests on it. Its context
// menu (208) cuts, copies, pastes and deletes.
class CComboEdit : public QLineEdit {
public:
    CComboEdit(CInPlaceCombo& combo, const QString& rangeHint);

    const CXInfoTip& Tip() const { return *m_tip; }
    // Menu 208 with its entries bound to this edit; null when the resources lack it. The caller owns it.
    std::unique_ptr<QMenu> BuildContextMenu();

protected:
    void focusOutEvent(QFocusEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool event(QEvent* event) override;

private:
    CInPlaceCombo& m_combo;
    CXInfoTip* m_tip; // owned as a child
};
