/*
 * Appends fixture bytes to one buffer; each writer returns the builder so calls chain. Wider
 * numbers are built from narrower ones, low byte first, so Int32(10) gives 0a 00 00 00.
 */
#include "tests/project/ProjectFileBytes.h"

ProjectFileBytes& ProjectFileBytes::UInt8(quint8 value) {
    m_bytes.append(char(value));
    return *this;
}

ProjectFileBytes& ProjectFileBytes::UInt16(quint16 value) {
    return UInt8(quint8(value)).UInt8(quint8(value >> 8));
}

ProjectFileBytes& ProjectFileBytes::Int32(qint32 value) {
    const auto bits = quint32(value);
    // Converting to unsigned first keeps the two's-complement bits, so -2 is written as fe ff ff
    // ff.
    return UInt16(quint16(bits)).UInt16(quint16(bits >> 16));
}

ProjectFileBytes& ProjectFileBytes::Unicode(const QString& text) {
    UInt8(0xff).UInt8(0xfe).UInt8(0xff).UInt8(quint8(text.size()));
    for (const QChar unit : text)
        UInt16(unit.unicode());
    return *this;
}

ProjectFileBytes& ProjectFileBytes::Ansi(const QByteArray& text) {
    return UInt8(quint8(text.size())).Raw(text);
}

ProjectFileBytes& ProjectFileBytes::Raw(const QByteArray& bytes) {
    m_bytes.append(bytes);
    return *this;
}

ProjectFileBytes& ProjectFileBytes::NewClass(const QByteArray& name) {
    return UInt16(0xffff).UInt16(0).UInt16(quint16(name.size())).Raw(name);
}
