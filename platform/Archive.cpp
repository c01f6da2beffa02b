/*
 * Implements a binary archive in one of two modes. Storing writes through a 64 KiB buffer that is
 * flushed to the device. Loading holds the bytes whole in memory and reads them with a cursor: a
 * QBuffer or ByteFile hands over its bytes, and any other device has its rest read up to a limit.
 * Strings carry a length prefix with escapes and a Unicode marker. ReadSharedString keeps one
 * decoded text for each raw record. Reads past the end and failed writes throw CArchiveException.
 */
#include "platform/Archive.h"

#include "platform/ByteFile.h"
#include "platform/RegularFile.h"
#include "platform/TextCodec.h"

#include <QBuffer>

#include <algorithm>
#include <limits>

namespace {

constexpr qsizetype kBufferSize = 64 * 1024;

// String lengths: a byte below 0xFF, else 0xFF and a WORD below 0xFFFF (0xFFFE when writing), else 0xFFFF and
// a DWORD. The WORD 0xFFFE where a length would start marks the Unicode form.
constexpr quint8 kByteLengthEscape = 0xFF;
constexpr quint16 kWordLengthEscape = 0xFFFF;
constexpr quint16 kUnicodeMarker = 0xFFFE;
constexpr quint32 kDWordLengthEscape = 0xFFFFFFFF;
constexpr quint16 kCountEscape = 0xFFFF;
// The bytes of a string's text after its length; more than any archive holds when they do not fit 64 bits.
quint64 TextBytes(quint64 length, bool isUnicode) {
    if (!isUnicode)
        return length;
    return length > std::numeric_limits<quint64>::max() / 2 ? std::numeric_limits<quint64>::max() : length * 2;
}

CArchiveException TooLarge(qint64 maxLoadBytes) {
    return CArchiveException(
        CArchiveException::Cause::TooLarge,
        QStringLiteral("The archive cannot be read: more than %1 bytes, or a read error").arg(maxLoadBytes));
}

} // namespace

CArchive::CArchive(QIODevice& device, Mode mode, qint64 maxLoadBytes)
    : m_device(device), m_mode(mode), m_memory(qobject_cast<QBuffer*>(&device) != nullptr) {
    // In store mode only the write buffer is set up; the read cursor is not.
    if (mode == store) {
        m_buffer = std::make_unique_for_overwrite<char[]>(kBufferSize);
        m_outCur = m_buffer.get();
        m_outEnd = m_outCur + kBufferSize;
        return;
    }
    qsizetype start = 0;
    if (auto* buffer = qobject_cast<QBuffer*>(&device)) {
        // Shares the buffer's bytes instead of copying them.
        m_data = buffer->data();
        start = qsizetype(buffer->pos());
    } else if (auto* file = dynamic_cast<ByteFile*>(&device)) {
        m_data = file->Bytes();
        start = qsizetype(file->pos());
        if (m_data.size() - start > maxLoadBytes)
            throw TooLarge(maxLoadBytes);
    } else {
        // A sequential device counts offsets from 0. Otherwise Offset() adds the device's start
        // position, which is what lets Close seek back to the point the reading reached.
        m_deviceBase = device.isSequential() ? 0 : device.pos();
        std::optional<QByteArray> bytes = RegularFile::ReadRest(device, maxLoadBytes);
        if (!bytes)
            throw TooLarge(maxLoadBytes);
        m_data = std::move(*bytes);
    }
    m_cur = m_data.constData() + start;
    m_end = m_data.constData() + m_data.size();
    // Every object takes some bytes of the stream: the table of the objects read is made about as large as they
    // need at once instead of growing by copies.
    constexpr qsizetype kBytesPerObject = 16;
    // Example: 1600 bytes left reserve 1600/16 + 1 = 101 slots.
    m_loaded.reserve(std::size_t((m_end - m_cur) / kBytesPerObject) + 1);
    // Slot 0 holds an empty entry before any object is read.
    m_loaded.push_back({});
}

// Starts a store archive on another device that carries on from `runOf`: same memory flag and
// document, copies of its stored-class table and store count, and a fresh empty buffer.
CArchive::CArchive(QIODevice& device, const CArchive& runOf)
    : m_device(device), m_mode(store), m_memory(runOf.m_memory), m_document(runOf.m_document),
      m_buffer(std::make_unique_for_overwrite<char[]>(kBufferSize)), m_outCur(m_buffer.get()),
      m_outEnd(m_outCur + kBufferSize), m_storedClasses(runOf.m_storedClasses), m_storeCount(runOf.m_storeCount) {}

CArchive::~CArchive() = default;

// Does nothing while loading.
void CArchive::Flush() {
    if (!IsStoring())
        return;
    WriteToDevice(m_buffer.get(), m_outCur - m_buffer.get());
    m_outCur = m_buffer.get();
}

// While loading, a seekable device is moved to just past the bytes consumed, that is its start
// position plus how far the cursor advanced.
void CArchive::Close() {
    if (IsStoring())
        Flush();
    else if (!m_device.isSequential())
        m_device.seek(Offset());
}

void CArchive::MakeRoom() {
    if (!IsStoring())
        throw CArchiveException(CArchiveException::Cause::WrongMode, QStringLiteral("Writing to a loading archive"));
    Flush();
}

void CArchive::WriteToDevice(const char* data, qsizetype size) {
    if (size > 0 && m_device.write(data, size) != size) {
        throw CArchiveException(CArchiveException::Cause::WriteFailed,
                                QStringLiteral("The archive could not be written: %1").arg(m_device.errorString()));
    }
}

// Data larger than the space left flushes the buffer first. Then 64 KiB or more goes straight to
// the device and anything smaller is copied into the emptied buffer: 100 bytes with 40 free flush
// and copy, 70000 bytes bypass. A loading archive reaches MakeRoom and throws WrongMode.
void CArchive::Write(const void* data, qsizetype size) {
    if (size <= 0)
        return;
    if (size > m_outEnd - m_outCur) {
        MakeRoom();
        if (size >= kBufferSize) {
            WriteToDevice(static_cast<const char*>(data), size);
            return;
        }
    }
    std::memcpy(m_outCur, data, size_t(size));
    m_outCur += size;
}

qint64 CArchive::Offset() const {
    return m_deviceBase + (m_cur - m_data.constData());
}

void CArchive::CheckLeft(quint64 size) {
    if (size > quint64(m_end - m_cur))
        ThrowShort(size);
}

// An archive in store mode has no bytes to read, so its reads fail here as the wrong mode instead
// of as an early end.
void CArchive::ThrowShort(quint64 size) const {
    if (IsStoring())
        throw CArchiveException(CArchiveException::Cause::WrongMode, QStringLiteral("Reading from a storing archive"));
    throw CArchiveException(CArchiveException::Cause::EndOfFile,
                            QStringLiteral("The archive ends early: %1 bytes needed at offset %2, %3 left")
                                .arg(size)
                                .arg(Offset())
                                .arg(m_end - m_cur));
}

void CArchive::Read(void* data, qsizetype size) {
    if (size <= 0)
        return;
    CheckLeft(quint64(size));
    std::memcpy(data, m_cur, size_t(size));
    m_cur += size;
}

QByteArray CArchive::ReadBytes(qsizetype size) {
    if (size <= 0)
        return {};
    CheckLeft(quint64(size));
    QByteArray bytes(m_cur, size);
    m_cur += size;
    return bytes;
}

// The Unicode form is always written: 0xFF, the WORD marker, then the length in the shortest form.
// Five units give 0xFF, 0xFFFE, 0x05; 300 units give 0xFF, 0xFFFE, 0xFF, WORD 300; 0xFFFE units or
// more take the DWORD form.
void CArchive::WriteString(const QString& text) {
    const qsizetype length = text.size();
    WriteUInt8(kByteLengthEscape);
    WriteUInt16(kUnicodeMarker);
    if (length < kByteLengthEscape) {
        WriteUInt8(quint8(length));
    } else if (length < kUnicodeMarker) {
        WriteUInt8(kByteLengthEscape);
        WriteUInt16(quint16(length));
    } else {
        WriteUInt8(kByteLengthEscape);
        WriteUInt16(kWordLengthEscape);
        WriteUInt32(quint32(length));
    }
    // Unit by unit: most texts are a few characters long, which a copy routine takes longer to set out on.
    const ushort* units = text.utf16();
    for (qsizetype done = 0; done < length;) {
        // Room for at least one unit is made before each chunk, and the chunk fills what remains,
        // so a long text goes out through several flushes.
        if (m_outEnd - m_outCur < 2)
            MakeRoom();
        const qsizetype chunk = std::min(length - done, qsizetype(m_outEnd - m_outCur) / 2);
        for (qsizetype i = 0; i < chunk; ++i)
            qToLittleEndian<quint16>(units[done + i], m_outCur + 2 * i);
        m_outCur += chunk * 2;
        done += chunk;
    }
}

// Undoes the escapes in order: byte, WORD, DWORD, then a 64-bit length when the DWORD is all ones.
// The marker can only follow the first 0xFF and starts again with a byte. Example: 0xFF, 0xFFFE,
// 0x05 gives 5 with isUnicode true.
quint64 CArchive::ReadStringLength(bool& isUnicode) {
    isUnicode = false;
    quint8 byteLength = ReadUInt8();
    if (byteLength < kByteLengthEscape)
        return byteLength;
    quint16 wordLength = ReadUInt16();
    if (wordLength == kUnicodeMarker) {
        isUnicode = true;
        byteLength = ReadUInt8();
        if (byteLength < kByteLengthEscape)
            return byteLength;
        wordLength = ReadUInt16();
    }
    if (wordLength < kWordLengthEscape)
        return wordLength;
    const quint32 dwordLength = ReadUInt32();
    if (dwordLength < kDWordLengthEscape)
        return dwordLength;
    return ReadUInt64();
}

QString CArchive::ReadString() {
    bool isUnicode = false;
    const quint64 length = ReadStringLength(isUnicode);
    return ReadText(length, isUnicode);
}

QString CArchive::ReadText(quint64 length, bool isUnicode) {
    // The whole text must fit before anything is allocated, so a corrupt huge length throws
    // instead of reserving memory.
    CheckLeft(TextBytes(length, isUnicode));
    if (!isUnicode)
        return TextCodec::FromAnsi(ReadBytes(qsizetype(length)));
    QString text(qsizetype(length), Qt::Uninitialized);
    qFromLittleEndian<quint16>(m_cur, qsizetype(length), text.data());
    m_cur += length * 2;
    return text;
}

// The cache key is the raw record, length prefix and text together. The same text stored in ANSI
// and in Unicode form has two keys, but m_sharedTexts returns the one QString already held for
// both.
QString CArchive::ReadSharedString() {
    const char* const record = m_cur;
    bool isUnicode = false;
    const quint64 length = ReadStringLength(isUnicode);
    const quint64 size = TextBytes(length, isUnicode);
    CheckLeft(size);
    const QByteArrayView bytes(record, (m_cur - record) + qsizetype(size));
    if (const auto found = m_sharedStrings.constFind(bytes); found != m_sharedStrings.cend()) {
        m_cur += size;
        return *found;
    }
    // One string for each text, whichever form it was stored in.
    const QString text = *m_sharedTexts.insert(ReadText(length, isUnicode));
    m_sharedStrings.insert(bytes, text);
    return text;
}

// Counts below 0xFFFF take a WORD. Larger ones take the escape and a DWORD, so 70000 becomes
// 0xFFFF followed by 70000.
void CArchive::WriteCount(quint32 count) {
    if (count < kCountEscape) {
        WriteUInt16(quint16(count));
    } else {
        WriteUInt16(kCountEscape);
        WriteUInt32(count);
    }
}

// A count that cannot fit in the bytes left, at minBytesPerElement each, is rejected before the
// caller allocates for it. Example: with 1000 bytes left and 8 per element, counts above 125
// throw. A minimum of 0 skips the check.
quint32 CArchive::ReadCount(qsizetype minBytesPerElement) {
    quint32 count = ReadUInt16();
    if (count == kCountEscape)
        count = ReadUInt32();
    if (minBytesPerElement > 0 && quint64(count) > quint64(m_end - m_cur) / quint64(minBytesPerElement)) {
        throw CArchiveException(CArchiveException::Cause::EndOfFile,
                                QStringLiteral("The archive ends early: a count of %1 at offset %2, %3 bytes left")
                                    .arg(count)
                                    .arg(Offset())
                                    .arg(m_end - m_cur));
    }
    return count;
}
