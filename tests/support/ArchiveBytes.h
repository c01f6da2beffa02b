#pragma once
#include "platform/Archive.h"
#include "platform/MemFile.h"

#include <QByteArray>
#include <functional>

// Runs a storing or loading archive over a memory file for stream tests.
namespace ArchiveBytes {

inline QByteArray Store(const std::function<void(CArchive&)>& write) {
    CMemFile file;
    CArchive ar(file, CArchive::store);
    write(ar);
    ar.Close();
    return file.data();
}

inline void Load(const QByteArray& bytes, const std::function<void(CArchive&)>& read) {
    CMemFile file(bytes);
    CArchive ar(file, CArchive::load);
    read(ar);
    ar.Close();
}

// The bytes an object's Serialize stores.
template <class T> QByteArray Stored(T& object) {
    return Store([&](CArchive& ar) { object.Serialize(ar); });
}

// Reads an object back with its Serialize; damaged bytes throw CArchiveException.
template <class T> void LoadInto(T& object, const QByteArray& bytes) {
    Load(bytes, [&](CArchive& ar) { object.Serialize(ar); });
}

// An MFC archive string of ASCII text in the Unicode form (lengths below 255).
inline QByteArray Unicode(const char* text) {
    QByteArray bytes("\xff\xfe\xff", 3);
    bytes += char(qstrlen(text));
    for (const char* c = text; *c; ++c)
        bytes += QByteArray(1, *c) + '\0';
    return bytes;
}

inline QByteArray Int32(qint32 value) {
    QByteArray bytes(4, '\0');
    qToLittleEndian(value, bytes.data());
    return bytes;
}

} // namespace ArchiveBytes
