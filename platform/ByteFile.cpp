/*
 * Serves a QIODevice from a QByteArray it owns: reads copy out from the position, while writes and
 * WriteSpace grow the array to reach past the position. QIODevice moves the position by each count
 * that readData and writeData return.
 */
#include "platform/ByteFile.h"

#include "platform/Prefault.h"

#include <algorithm>
#include <cstring>

ByteFile::ByteFile(QByteArray bytes) : m_bytes(std::move(bytes)) {
    open(QIODevice::ReadWrite | QIODevice::Unbuffered);
}

void ByteFile::Reserve(qsizetype size) {
    m_bytes.reserve(size);
    // Hands PrefaultForWrite only the spare capacity past the current size, where the coming
    // writes will land.
    PrefaultForWrite(m_bytes.data() + m_bytes.size(), std::size_t(m_bytes.capacity() - m_bytes.size()));
}

qint64 ByteFile::WriteSpace(qsizetype size) {
    const qint64 at = pos();
    if (at + size > m_bytes.size())
        m_bytes.resize(at + size);
    // No data passes through writeData here, so QIODevice would not move the position by itself.
    seek(at + size);
    return at;
}

qint64 ByteFile::readData(char* data, qint64 maxSize) {
    // A position past the end gives 0, the end of data; e.g. 10 bytes, position 7 and maxSize 5
    // copy 3.
    const qint64 count = std::clamp<qint64>(m_bytes.size() - pos(), 0, maxSize);
    std::memcpy(data, m_bytes.constData() + pos(), size_t(count));
    return count;
}

qint64 ByteFile::writeData(const char* data, qint64 maxSize) {
    const qint64 at = pos();
    if (at + maxSize > m_bytes.size())
        m_bytes.resize(at + maxSize);
    std::memcpy(m_bytes.data() + at, data, size_t(maxSize));
    return maxSize;
}
