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

bool CComboEdit::eventFilter(QObject* watched, QEvent* event) {
    if (watched == this && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            m_combo.Commit();
            return true;
        }
    }
    return QLineEdit::eventFilter(watched, event);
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
