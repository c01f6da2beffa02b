/*
 * Builds four borderless line edits separated by dot labels inside a sunken frame painted in the
 * base colour. A regex validator limits each field to three digits with a value of 0 to 255. An
 * edit that types the third digit with the cursor at the end jumps to the next field. An event
 * filter on each field moves between fields through MoveTo on '.', space, Backspace and the arrow
 * keys. SetAddress and GetAddress convert between the fields and a 32-bit value with field 0 in
 * the top byte.
 */
#include "platform/widgets/CIPAddressCtrl.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>

namespace {

constexpr int kFieldDigits = 3;

} // namespace

CIPAddressCtrl::CIPAddressCtrl(QWidget* parent) : QFrame(parent) {
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Base);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(2, 1, 2, 1);
    layout->setSpacing(0);
    // The whole group is optional, so a blank field is acceptable. For example, 255 and 7 pass,
    // while 256 and 099 fail.
    static const QRegularExpression octet(QStringLiteral("(25[0-5]|2[0-4][0-9]|1?[0-9]?[0-9])?"));
    for (int i = 0; i < kFieldCount; ++i) {
        if (i > 0)
            layout->addWidget(new QLabel(QStringLiteral("."), this));
        auto* field = new QLineEdit(this);
        field->setObjectName(QStringLiteral("field%1").arg(i));
        field->setFrame(false);
        field->setAlignment(Qt::AlignCenter);
        field->setMaxLength(kFieldDigits);
        field->setValidator(new QRegularExpressionValidator(octet, field));
        // The width of five zeros leaves room for three digits plus some margin.
        field->setFixedWidth(field->fontMetrics().horizontalAdvance(QStringLiteral("00000")));
        field->installEventFilter(this);
        connect(field, &QLineEdit::textEdited, this, [this, i, field](const QString& text) {
            // Typing into the middle of "12" to make "132" leaves the cursor at 2, so no jump
            // happens. The last field never jumps.
            if (text.size() == kFieldDigits && field->cursorPosition() == kFieldDigits && i + 1 < kFieldCount)
                MoveTo(i + 1, true, false);
        });
        layout->addWidget(field);
        m_fields[static_cast<std::size_t>(i)] = field;
    }
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // Focusing the control puts the cursor in field 0.
    setFocusProxy(m_fields[0]);
    setFocusPolicy(Qt::StrongFocus);
}

void CIPAddressCtrl::SetAddress(quint32 address) {
    for (int i = 0; i < kFieldCount; ++i)
        Field(i)->setText(QString::number((address >> (8 * (kFieldCount - 1 - i))) & 0xFF));
}

int CIPAddressCtrl::GetAddress(quint32& address) const {
    address = 0;
    int filled = 0;
    for (QLineEdit* field : m_fields) {
        // A blank field's toUInt is 0. For fields "10", "", "0", "1" the address is 0x0A000001 and
        // 3 is returned.
        address = (address << 8) | (field->text().toUInt() & 0xFF);
        if (!field->text().isEmpty())
            ++filled;
    }
    return filled;
}

bool CIPAddressCtrl::eventFilter(QObject* watched, QEvent* event) {
    const int index = IndexOf(watched);
    if (index < 0 || event->type() != QEvent::KeyPress)
        return QFrame::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    QLineEdit* field = Field(index);
    // With a selection, atStart and atEnd are false, so Backspace deletes the selection and the
    // arrows stay inside the field.
    const bool atStart = field->cursorPosition() == 0 && !field->hasSelectedText();
    const bool atEnd = field->cursorPosition() == field->text().size() && !field->hasSelectedText();
    switch (key->key()) {
    case Qt::Key_Period:
    case Qt::Key_Space:
        // In a blank field the key is swallowed without moving.
        if (!field->text().isEmpty() && index + 1 < kFieldCount)
            MoveTo(index + 1, true, false);
        return true; // never typed into a field
    case Qt::Key_Backspace:
    case Qt::Key_Left:
        if (atStart && index > 0) {
            // The cursor lands at the end of the previous field, and this Backspace deletes
            // nothing; the next one removes that field's last digit.
            MoveTo(index - 1, false, true);
            return true;
        }
        break;
    case Qt::Key_Right:
        if (atEnd && index + 1 < kFieldCount) {
            // The cursor lands at the start of the next field.
            MoveTo(index + 1, false, false);
            return true;
        }
        break;
    default:
        break;
    }
    return QFrame::eventFilter(watched, event);
}

int CIPAddressCtrl::IndexOf(QObject* field) const {
    for (int i = 0; i < kFieldCount; ++i) {
        if (Field(i) == field)
            return i;
    }
    return -1;
}

void CIPAddressCtrl::MoveTo(int index, bool selectAll, bool atEnd) {
    QLineEdit* field = Field(index);
    field->setFocus(Qt::OtherFocusReason);
    // Forward jumps select the whole field so that typing replaces its old value.
    if (selectAll)
        field->selectAll();
    else
        field->setCursorPosition(atEnd ? field->text().size() : 0);
}
