/*
 * Converts between a 32-bit IPv4 address and dotted text, and lets an edit box accept only text
 * that passes the same field rules Parse applies.
 */
#include "comm/IpAddressText.h"

#include <QValidator>

namespace {

constexpr int kFields = 4;

// Up to four fields of up to three digits, each 0..255; blank fields are allowed while typing.
bool IsAddressText(QStringView text) {
    // Text without a dot is a single field, so an empty string passes as one blank field and "300"
    // fails on its value.
    const auto fields = text.split(u'.');
    if (fields.size() > kFields)
        return false;
    for (const QStringView field : fields) {
        if (field.size() > 3)
            return false;
        for (const QChar c : field) {
            if (c < u'0' || c > u'9')
                return false;
        }
        if (!field.isEmpty() && field.toInt() > 255)
            return false;
    }
    return true;
}

class AddressValidator : public QValidator {
public:
    using QValidator::QValidator;

    // Only Acceptable or Invalid is returned, so any keystroke that breaks the rules is refused
    // outright and the cursor position is left alone.
    State validate(QString& input, int&) const override { return IsAddressText(input) ? Acceptable : Invalid; }
};

} // namespace

namespace IpAddressText {

QString Format(quint32 address) {
    return QStringLiteral("%1.%2.%3.%4")
        .arg(address >> 24)
        .arg((address >> 16) & 0xFF)
        .arg((address >> 8) & 0xFF)
        .arg(address & 0xFF);
}

quint32 Parse(QStringView text) {
    if (!IsAddressText(text))
        return 0;
    quint32 address = 0;
    const auto fields = text.split(u'.');
    // Fields beyond those typed, and blank ones, count as 0: "10.1" gives 0x0A010000.
    for (int i = 0; i < kFields; ++i) {
        const quint32 octet = i < fields.size() ? fields[i].toUInt() : 0;
        address = (address << 8) | octet;
    }
    return address;
}

QValidator* NewValidator(QObject* parent) {
    return new AddressValidator(parent);
}

} // namespace IpAddressText
