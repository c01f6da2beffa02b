#pragma once
#include <QByteArray>
#include <QString>

// Builds project-file fixtures byte by byte, as the format lays them out: little-endian numbers, strings in
// the Unicode form (ff fe ff, length, UTF-16LE) or the 8-bit form, counts, and class tags.
class ProjectFileBytes {
public:
    ProjectFileBytes& UInt8(quint8 value);
    ProjectFileBytes& UInt16(quint16 value);
    ProjectFileBytes& Int32(qint32 value);
    // Lengths below 255 only, which is all the fixtures need.
    ProjectFileBytes& Unicode(const QString& text);
    ProjectFileBytes& Ansi(const QByteArray& text);
    ProjectFileBytes& Raw(const QByteArray& bytes);
    ProjectFileBytes& Count(quint16 count) { return UInt16(count); }
    // First use of a class in the file: ff ff, schema 0, the name's length and its ASCII bytes.
    ProjectFileBytes& NewClass(const QByteArray& name);
    // A later object of the class numbered `index` (classes and objects share one numbering from 1).
    ProjectFileBytes& ClassRef(quint16 index) { return UInt16(quint16(0x8000 | index)); }

    const QByteArray& Bytes() const { return m_bytes; }

private:
    QByteArray m_bytes;
};
