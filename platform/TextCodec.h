#pragma once
#include <QByteArray>
#include <QString>

// Conversion between QString and the 8-bit code page (936, GBK) that serves as both the OEM and the
// ANSI code page for file contents and PLC texts. File names never go through here.
namespace TextCodec {

// Characters the code page lacks become '?'.
QByteArray ToGbk(const QString& text);
// Bytes that are no valid GBK sequence become '?'.
QString FromGbk(const QByteArray& bytes);

// The OEM and ANSI code pages are the same here; the names say what the caller means.
inline QByteArray ToOem(const QString& text) {
    return ToGbk(text);
}
inline QString FromOem(const QByteArray& bytes) {
    return FromGbk(bytes);
}
inline QByteArray ToAnsi(const QString& text) {
    return ToGbk(text);
}
inline QString FromAnsi(const QByteArray& bytes) {
    return FromGbk(bytes);
}

} // namespace TextCodec
