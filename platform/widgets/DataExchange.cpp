/*
 * Accepts the trimmed text when it parses as an integer within min..max inclusive. Any other input
 * shows the range warning, focuses the edit and selects its text so the user can type again.
 */
#include "platform/widgets/DataExchange.h"

#include "platform/Crt32.h"
#include "platform/PromptPort.h"

#include <QLineEdit>

namespace DataExchange {

std::optional<int32_t> ReadInteger(QLineEdit& edit, int32_t min, int32_t max) {
    const QString text = edit.text().trimmed();
    if (Crt32::IsWholeInteger(text)) {
        const int32_t value = Crt32::StrToL(text);
        if (value >= min && value <= max)
            return value;
    }
    PromptPort::MessageBox(PromptPort::LoadString(kIntegerRangeText).arg(min).arg(max), MB_OK | MB_ICONWARNING);
    edit.setFocus(Qt::OtherFocusReason);
    edit.selectAll();
    return std::nullopt;
}

} // namespace DataExchange
