#include "ladder/dialogs/CComboEdit.h"

#include "ladder/dialogs/CInPlaceCombo.h"
#include "platform/widgets/CXInfoTip.h"

#include <QFocusEvent>
#include <QKeyEvent>

namespace {

constexpr int kTipShowDelay = 200;

} // namespace

CComboEdit::CComboEdit(CInPlaceCombo& combo, const QString& rangeHint) : m_combo(combo), m_tip(new CXInfoTip) {
    m_tip->Create(this);
    m_tip->SetShowDelay(kTipShowDelay);
    m_tip->AddTool(this, rangeHint);
}

void CComboEdit::keyPressEvent(QKeyEvent* event) {
    QLineEdit::keyPressEvent(event);
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        m_combo.Commit();
}

void CComboEdit::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    // The combo's own list and context menu take the focus for a while only.
    if (event->reason() != Qt::PopupFocusReason)
        m_combo.Commit();
}

bool CComboEdit::event(QEvent* event) {
    m_tip->RelayEvent(event);
    return QLineEdit::event(event);
}
