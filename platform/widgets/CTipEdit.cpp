/*
 * Adds a hover tip to a line edit. SetTipText builds the tip with a fixed 15-pixel font and a 200
 * ms delay, and event forwards every event to the tip once it exists.
 */
#include "platform/widgets/CTipEdit.h"

#include "platform/DeviceContext.h"

namespace {

constexpr int kTipDelay = 200;

} // namespace

CTipEdit::CTipEdit(QWidget* parent) : QLineEdit(parent) {}

void CTipEdit::SetTipText(const QString& text) {
    if (text.isEmpty())
        return;
    // Each non-empty call creates the tip again and registers the edit with the new text.
    m_tip.Create(this);
    m_font = CDC::DefaultGuiFont();
    m_font.setFamily(QStringLiteral("Courier New"));
    m_font.setPixelSize(15);
    m_font.setWeight(QFont::Normal);
    m_font.setItalic(false);
    m_font.setUnderline(false);
    m_font.setStrikeOut(false);
    m_tip.SetFont(m_font);
    m_tip.SetShowDelay(kTipDelay);
    m_tip.AddTool(this, text);
    // The tip follows the mouse, also while no button is held.
    setMouseTracking(true);
}

bool CTipEdit::event(QEvent* event) {
    if (m_tip.IsCreated())
        m_tip.RelayEvent(event);
    return QLineEdit::event(event);
}
