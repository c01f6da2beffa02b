#pragma once
#include "platform/ArchiveException.h"
#include "platform/ArchiveObjectNumbers.h"
#include "platform/Object.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QSet>
#include <QString>
#include <QtEndian>

#include <concepts>
#include <cstring>
#include <memory>
#include <span>
#include <vector>

class QIODevice;

// The numbers an archive holds, each at its own width. `long` is left out on purpose: it is 64 bits here but
// 32 bits where the file formats come from, so a caller must name the width it means.
template <class T>
concept ArchiveNumber = std::same_as<T, qint8> || std::same_as<T, quint8> || std::same_as<T, qint16> ||
    std::same_as<T, quint16> || std::same_as<T, qint32> || std::same_as<T, quint32> || std::same_as<T, qint64> ||
    std::same_as<T, quint64> || std::same_as<T, float> || std::same_as<T, double>;

// One object read from an archive. `object` is null for a null reference. A new object arrives in `owned`;
// a reference back to an object read earlier arrives with `owned` empty, because its first reader owns it.
template <class T> struct CLoadedObject {
    T* object = nullptr;
    std::unique_ptr<T> owned;

    bool IsRepeat() const { return object != nullptr && owned == nullptr; }
};

// Reads or writes the binary archive format of the project files, clipboard data and undo snapshots on a
// device: little-endian numbers, length-prefixed strings, counts and objects with class tags. Classes and
// objects are numbered across the whole archive. Every read is checked against the bytes left; a short or
// corrupt stream raises CArchiveException.
//
// Storing: writes are buffered; Close() writes out the rest (the destructor does not, so a save abandoned by an
// exception is not completed behind the caller's back). On a QSaveFile the caller commits after Close().
// Loading: the archive takes the device's remaining bytes, at most maxLoadBytes of them (more raise
// CArchiveException at once); Close() leaves the device just after those it read. The bytes of a QBuffer or a
// ByteFile are shared, not copied.
class CArchive {
public:
    enum Mode { store, load };

    // The most a loading archive reads from a device unless its reader sets a bound of its own.
    static constexpr qint64 kMaxLoadBytes = qint64(256) << 20;

    // A QBuffer (CMemFile is one) makes a memory archive; any other device a file archive.
    CArchive(QIODevice& device, Mode mode, qint64 maxLoadBytes = kMaxLoadBytes);
    ~CArchive();
    CArchive(const CArchive&) = delete;
    CArchive& operator=(const CArchive&) = delete;

    // The document whose data the archive reads or writes: its readers and writers take the format version and
    // the catalogs from there. Null for data of no document. Not owned.
    void SetDocument(CObject* document) { m_document = document; }
    CObject* GetDocument() const { return m_document; }

    bool IsStoring() const { return m_mode == store; }
    bool IsLoading() const { return m_mode == load; }
    // Some streams hold a field only in memory archives (clipboard and snapshots).
    bool IsMemoryArchive() const { return m_memory; }

    void Flush();
    void Close();

    template <ArchiveNumber T> void WriteNumber(T value);
    template <ArchiveNumber T> T ReadNumber();

    void WriteInt8(qint8 value) { WriteNumber(value); }
    void WriteUInt8(quint8 value) { WriteNumber(value); }
    void WriteInt16(qint16 value) { WriteNumber(value); }
    void WriteUInt16(quint16 value) { WriteNumber(value); }
    void WriteInt32(qint32 value) { WriteNumber(value); }
    void WriteUInt32(quint32 value) { WriteNumber(value); }
    void WriteInt64(qint64 value) { WriteNumber(value); }
    void WriteUInt64(quint64 value) { WriteNumber(value); }
    void WriteFloat(float value) { WriteNumber(value); }
    void WriteDouble(double value) { WriteNumber(value); }
    qint8 ReadInt8() { return ReadNumber<qint8>(); }
    quint8 ReadUInt8() { return ReadNumber<quint8>(); }
    qint16 ReadInt16() { return ReadNumber<qint16>(); }
    quint16 ReadUInt16() { return ReadNumber<quint16>(); }
    qint32 ReadInt32() { return ReadNumber<qint32>(); }
    quint32 ReadUInt32() { return ReadNumber<quint32>(); }
    qint64 ReadInt64() { return ReadNumber<qint64>(); }
    quint64 ReadUInt64() { return ReadNumber<quint64>(); }
    float ReadFloat() { return ReadNumber<float>(); }
    double ReadDouble() { return ReadNumber<double>(); }

    template <ArchiveNumber T> CArchive& operator<<(T value) {
        WriteNumber(value);
        return *this;
    }
    template <ArchiveNumber T> CArchive& operator>>(T& value) {
        value = ReadNumber<T>();
        return *this;
    }

    // Raw bytes, as they stand.
    void Write(const void* data, qsizetype size);
    void Read(void* data, qsizetype size);
    void WriteBytes(const QByteArray& bytes) { Write(bytes.constData(), bytes.size()); }
    QByteArray ReadBytes(qsizetype size);

    // Written in the Unicode form; read in the Unicode or the 8-bit (ANSI code page) form.
    void WriteString(const QString& text);
    QString ReadString();
    CArchive& operator<<(const QString& text) {
        WriteString(text);
        return *this;
    }
    CArchive& operator>>(QString& text) {
        text = ReadString();
        return *this;
    }
    // ReadString for texts that repeat through a stream (operands such as X0): this archive hands out one
    // shared QString for each distinct string read this way.
    QString ReadSharedString();

    // An element count: a WORD, or the WORD 0xFFFF and a DWORD from 65535 on. Reading refuses a count whose
    // elements, at `minBytesPerElement` each, cannot fit in the bytes left.
    void WriteCount(quint32 count);
    quint32 ReadCount(qsizetype minBytesPerElement = 1);

    // An object with its class tag (the class name on first use), a reference to an object already written,
    // or the null tag. Storing serialises the object, which is why it is not const.
    void WriteObject(CObject* object);
    // Writes each of `objects` as WriteObject does, in order; many of them are written in parts at once, over the
    // processor's cores. Their trees share no object with one another or with anything else the archive writes
    // (owned trees, such as a unit's networks), since each part numbers the objects it writes on its own.
    void WriteObjectRun(std::span<CObject* const> objects);
    // A hint that `object` is written soon, given before other work, so that reading it then waits less.
    void PrefetchObject(const CObject* object) const { __builtin_prefetch(object); }
    // Reads one object of `expected` or a derived class.
    CLoadedObject<CObject> ReadObject(const CRuntimeClass& expected);
    template <class T> CLoadedObject<T> ReadObject();

private:
    // What a class or object number of a loading archive stands for; index 0 is the null object.
    struct LoadedEntry {
        const CRuntimeClass* runtimeClass = nullptr;
        CObject* object = nullptr;
    };

    // A storing archive on `device` that goes on from where `runOf` is: its classes, its next number, its document.
    CArchive(QIODevice& device, const CArchive& runOf);
    // The bytes stored so far, on the device and in the buffer.
    qint64 StoredSize() const;
    // WriteObject of each, in order, here.
    void WriteObjects(std::span<CObject* const> objects);
    // A part of a run written from the run's start into bytes of its own, on the thread that calls it.
    struct RunPart;
    static void WriteRunPart(RunPart& part);
    // Takes over a part as if this archive had written it, in order: its bytes go to `copies` (or are written
    // at once to a device that is not a ByteFile). False when the part must be written again here: a part after
    // the first that wrote a class first or referred back to an object.
    struct RunPartCopy;
    bool TakeRunPart(const RunPart& part, std::vector<RunPartCopy>& copies);
    void CopyRunParts(std::vector<RunPartCopy>& copies);
    void AddStoreCount(quint32 count);

    void MakeRoom();
    void WriteToDevice(const char* data, qsizetype size);
    void WriteReference(quint32 index, bool isClass);
    void WriteClass(const CRuntimeClass& runtimeClass);
    quint32 NextStoreIndex();

    qint64 Offset() const;
    void CheckLeft(quint64 size);
    [[noreturn]] void ThrowShort(quint64 size) const;
    quint64 ReadStringLength(bool& isUnicode);
    // The text of a string whose length has been read.
    QString ReadText(quint64 length, bool isUnicode);
    CLoadedObject<CObject> ReadReference(quint32 index, const CRuntimeClass& expected) const;
    const CRuntimeClass& ReadNewClass();
    const CRuntimeClass& LoadedClassAt(quint32 index) const;
    void AddLoaded(LoadedEntry entry);

    QIODevice& m_device;
    Mode m_mode;
    bool m_memory;
    CObject* m_document = nullptr;

    std::unique_ptr<char[]> m_buffer;
    char* m_outCur = nullptr;
    char* m_outEnd = nullptr;
    ArchiveObjectNumbers m_storedObjects;
    // The classes written so far with their numbers. An archive holds a handful of classes, so a search in order
    // is quicker than a look-up by hash.
    struct StoredClass {
        const CRuntimeClass* runtimeClass;
        quint32 number;
    };
    std::vector<StoredClass> m_storedClasses;
    quint32 m_storeCount = 1;
    bool m_wroteObjectReference = false;

    QByteArray m_data;
    const char* m_cur = nullptr;
    const char* m_end = nullptr;
    qint64 m_deviceBase = 0;
    std::vector<LoadedEntry> m_loaded;
    // The texts ReadSharedString handed out, and the same by the bytes they were read from (length included),
    // which stay in m_data: a string read again is found without being decoded.
    QSet<QString> m_sharedTexts;
    QHash<QByteArrayView, QString> m_sharedStrings;
};

template <ArchiveNumber T> void CArchive::WriteNumber(T value) {
    value = qToLittleEndian(value);
    if (m_outEnd - m_outCur < qsizetype(sizeof value))
        MakeRoom();
    std::memcpy(m_outCur, &value, sizeof value);
    m_outCur += sizeof value;
}

template <ArchiveNumber T> T CArchive::ReadNumber() {
    T value;
    if (m_end - m_cur < qsizetype(sizeof value))
        ThrowShort(sizeof value);
    std::memcpy(&value, m_cur, sizeof value);
    m_cur += sizeof value;
    return qFromLittleEndian(value);
}

template <class T> CLoadedObject<T> CArchive::ReadObject() {
    CLoadedObject<CObject> loaded = ReadObject(T::runtimeClass);
    CLoadedObject<T> typed;
    typed.object = static_cast<T*>(loaded.object);
    typed.owned.reset(static_cast<T*>(loaded.owned.release()));
    return typed;
}
