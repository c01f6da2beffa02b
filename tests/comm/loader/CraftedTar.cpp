/*
 * Writes each entry as a 512-byte ustar header, followed for regular files by their content padded
 * to a whole block, and ends the archive with two zero blocks. Links carry their target in the
 * header, while FIFOs carry nothing.
 */
#include "tests/comm/loader/CraftedTar.h"

namespace {

constexpr qsizetype kBlock = 512;

// An octal number of `width` bytes with its terminating NUL, at `offset`.
void PutOctal(QByteArray& header, qsizetype offset, qsizetype width, qint64 value) {
    // For example width 8 and value 0644 give 0000644 and a NUL.
    const QByteArray digits = QByteArray::number(value, 8).rightJustified(width - 1, '0');
    header.replace(offset, width, digits + '\0');
}

void PutText(QByteArray& header, qsizetype offset, const QByteArray& text) {
    header.replace(offset, text.size(), text);
}

QByteArray Header(const CraftedTarEntry& entry) {
    using Type = CraftedTarEntry::Type;
    const bool regular = entry.type == Type::Regular;
    QByteArray header(kBlock, '\0');
    PutText(header, 0, entry.name);
    PutOctal(header, 100, 8, entry.type == Type::SymbolicLink ? 0777 : 0644);
    PutOctal(header, 108, 8, 0);
    PutOctal(header, 116, 8, 0);
    PutOctal(header, 124, 12, regular ? entry.data.size() : 0);
    PutOctal(header, 136, 12, 0);
    header[156] = static_cast<char>(entry.type);
    // Link targets go in the link name field; a FIFO's data is not written.
    if (!regular && entry.type != Type::Fifo)
        PutText(header, 157, entry.data);
    // The magic "ustar" with its NUL, then the version "00".
    PutText(header, 257, "ustar");
    PutText(header, 263, "00");
    // The checksum is taken with its own field as blanks.
    PutText(header, 148, QByteArray(8, ' '));
    int sum = 0;
    for (const char byte : header)
        sum += static_cast<unsigned char>(byte);
    // Seven bytes take six digits and a NUL, leaving the field's eighth byte a blank.
    PutOctal(header, 148, 7, sum);
    return header;
}

} // namespace

QByteArray CraftedTar(const QList<CraftedTarEntry>& entries) {
    QByteArray tar;
    for (const CraftedTarEntry& entry : entries) {
        tar += Header(entry);
        if (entry.type == CraftedTarEntry::Type::Regular) {
            tar += entry.data;
            // Pads to the next block: 1500 bytes get 36 zeros, while 0 or 512 bytes get none
            // because of the outer modulo.
            tar += QByteArray((kBlock - entry.data.size() % kBlock) % kBlock, '\0');
        }
    }
    return tar + QByteArray(2 * kBlock, '\0');
}
