// Class tags and object references of CArchive.
#include "platform/Archive.h"

#include <string_view>

namespace {

// The null object, a new class, and the class bit of a WORD tag.
constexpr quint16 kNullTag = 0;
constexpr quint16 kNewClassTag = 0xFFFF;
constexpr quint16 kClassTag = 0x8000;
// Numbers from this one on are written as this WORD and a DWORD.
constexpr quint16 kBigObjectTag = 0x7FFF;
constexpr quint32 kBigClassTag = 0x80000000;
// The highest number given out; AddStoreCount, NextStoreIndex and AddLoaded all refuse to go past
// it.
constexpr quint32 kMaxMapCount = 0x3FFFFFFE;

// Class names arrive as raw bytes. Latin-1 maps every byte to a character, and only the first 64
// are shown, followed by "...".
QString Printable(std::string_view name) {
    constexpr std::size_t kShown = 64;
    const QString shown = QString::fromLatin1(name.data(), qsizetype(std::min(name.size(), kShown)));
    return name.size() > kShown ? shown + QStringLiteral("...") : shown;
}

CArchiveException TooManyObjects() {
    return CArchiveException(CArchiveException::Cause::BadIndex, QStringLiteral("The archive holds too many objects"));
}

} // namespace

void CArchive::AddStoreCount(quint32 count) {
    // Lets m_storeCount reach kMaxMapCount + 1 at most, the same bound NextStoreIndex keeps.
    if (quint64(m_storeCount) + count > quint64(kMaxMapCount) + 1)
        throw TooManyObjects();
    m_storeCount += count;
}

quint32 CArchive::NextStoreIndex() {
    if (m_storeCount > kMaxMapCount)
        throw TooManyObjects();
    return m_storeCount++;
}

void CArchive::WriteReference(quint32 index, bool isClass) {
    // Below 0x7FFF the tag is one WORD, with 0x8000 set for a class: class 3 is 0x8003. A class
    // number of at most 0x7FFE stays at or below 0xFFFE, clear of the new-class tag. From 0x7FFF
    // on, the WORD 0x7FFF is followed by a DWORD with 0x80000000 set for a class.
    if (index < kBigObjectTag) {
        WriteUInt16(quint16(isClass ? (kClassTag | index) : index));
    } else {
        WriteUInt16(kBigObjectTag);
        WriteUInt32(isClass ? (kBigClassTag | index) : index);
    }
}

void CArchive::WriteClass(const CRuntimeClass& runtimeClass) {
    // A class already written is referred to by the number it got when its name was written.
    for (const StoredClass& stored : m_storedClasses) {
        if (stored.runtimeClass == &runtimeClass) {
            WriteReference(stored.number, true);
            return;
        }
    }
    // A class that cannot be created would make a stream that no reader can load.
    if (!runtimeClass.IsCreatable()) {
        throw CArchiveException(CArchiveException::Cause::BadClass,
                                QStringLiteral("Objects of class %1 cannot be stored").arg(runtimeClass.ClassName()));
    }
    const std::string_view name(runtimeClass.ClassName());
    // A new class is the tag, the schema, the name length as a WORD, then the name's bytes with no
    // terminator.
    WriteUInt16(kNewClassTag);
    WriteUInt16(runtimeClass.Schema());
    WriteUInt16(quint16(name.size()));
    Write(name.data(), qsizetype(name.size()));
    // The class takes a number from the same sequence as objects; ReadNewClass keeps in step by
    // adding its own entry to m_loaded.
    m_storedClasses.push_back({&runtimeClass, NextStoreIndex()});
}

void CArchive::WriteObject(CObject* object) {
    if (!object) {
        WriteUInt16(kNullTag);
        return;
    }
    // Numbers start at 1, so 0 marks an object not written yet. The number is given before the object's own
    // fields are written, which may write further objects.
    if (const quint32 number = m_storedObjects.Find(object)) {
        // Marks the archive as having referred back, so that TakeRunPart refuses a later run part
        // that did so.
        m_wroteObjectReference = true;
        WriteReference(number, false);
        return;
    }
    WriteClass(object->GetRuntimeClass());
    // The object is numbered before Serialize, so an object in its tree that refers back to it
    // finds the number.
    m_storedObjects.Add(object, NextStoreIndex());
    object->Serialize(*this);
}

void CArchive::AddLoaded(LoadedEntry entry) {
    if (m_loaded.size() > kMaxMapCount)
        throw TooManyObjects();
    m_loaded.push_back(entry);
}

CLoadedObject<CObject> CArchive::ReadReference(quint32 index, const CRuntimeClass& expected) const {
    if (index == kNullTag)
        return {};
    // A number that names a class entry holds no object, so it is refused like a number never
    // read.
    if (index >= m_loaded.size() || !m_loaded[index].object) {
        throw CArchiveException(
            CArchiveException::Cause::BadIndex,
            QStringLiteral("Object reference %1 at offset %2 names no object read before").arg(index).arg(Offset()));
    }
    CObject* object = m_loaded[index].object;
    if (!object->IsKindOf(expected)) {
        throw CArchiveException(CArchiveException::Cause::BadClass,
                                QStringLiteral("Object reference %1 names a %2 where a %3 is expected")
                                    .arg(index)
                                    .arg(object->GetRuntimeClass().ClassName(), expected.ClassName()));
    }
    // The result has no owner, because the first read of that object owns it; IsRepeat is then
    // true for the caller.
    return {object, nullptr};
}

const CRuntimeClass& CArchive::ReadNewClass() {
    const quint16 schema = ReadUInt16();
    const quint16 length = ReadUInt16();
    // The length is checked before the view is made, so the name never reaches past the bytes
    // left.
    CheckLeft(length);
    const std::string_view name(m_cur, length);
    m_cur += length;
    const CRuntimeClass* runtimeClass = CRuntimeClass::FromName(name);
    if (!runtimeClass) {
        throw CArchiveException(CArchiveException::Cause::BadClass,
                                QStringLiteral("Unknown class \"%1\" in the archive").arg(Printable(name)));
    }
    // A known class written under another schema is refused rather than read with a layout that
    // does not match.
    if (runtimeClass->Schema() != schema) {
        throw CArchiveException(CArchiveException::Cause::BadSchema,
                                QStringLiteral("Class %1 has schema %2 in the archive, %3 expected")
                                    .arg(runtimeClass->ClassName())
                                    .arg(schema)
                                    .arg(runtimeClass->Schema()));
    }
    AddLoaded({runtimeClass, nullptr});
    return *runtimeClass;
}

const CRuntimeClass& CArchive::LoadedClassAt(quint32 index) const {
    // Refuses index 0 and any entry that holds an object rather than a class.
    if (index == 0 || index >= m_loaded.size() || !m_loaded[index].runtimeClass) {
        throw CArchiveException(
            CArchiveException::Cause::BadIndex,
            QStringLiteral("Class reference %1 at offset %2 names no class read before").arg(index).arg(Offset()));
    }
    return *m_loaded[index].runtimeClass;
}

CLoadedObject<CObject> CArchive::ReadObject(const CRuntimeClass& expected) {
    // Numbers handed out while this object was read die with it when the read fails, so a later reference
    // cannot reach a destroyed object.
    const std::size_t mark = m_loaded.size();
    try {
        const quint16 wordTag = ReadUInt16();
        // A WORD of 0x7FFF is followed by the full DWORD. Any other WORD has its class bit moved
        // to bit 31: 0x8003 becomes 0x80000003, which is class 3, and 0x0005 stays object 5. The
        // new-class tag 0xFFFF becomes 0x80007FFF; it is a class and is told apart by wordTag
        // below.
        const quint32 tag =
            wordTag == kBigObjectTag ? ReadUInt32() : (quint32(wordTag & kClassTag) << 16) | (wordTag & ~kClassTag);
        if (!(tag & kBigClassTag))
            return ReadReference(tag, expected);

        const CRuntimeClass& runtimeClass =
            wordTag == kNewClassTag ? ReadNewClass() : LoadedClassAt(tag & ~kBigClassTag);
        if (!runtimeClass.IsDerivedFrom(expected)) {
            throw CArchiveException(CArchiveException::Cause::BadClass,
                                    QStringLiteral("The archive holds a %1 where a %2 is expected")
                                        .arg(runtimeClass.ClassName(), expected.ClassName()));
        }
        std::unique_ptr<CObject> object = runtimeClass.CreateObject();
        if (!object) {
            throw CArchiveException(
                CArchiveException::Cause::BadClass,
                QStringLiteral("Objects of class %1 cannot be created").arg(runtimeClass.ClassName()));
        }
        // The object is entered before Serialize, as in WriteObject, so references to it inside
        // its own fields resolve.
        AddLoaded({nullptr, object.get()});
        object->Serialize(*this);
        CObject* raw = object.get();
        return {raw, std::move(object)};
    } catch (...) {
        // Drops the entries added for this object and for everything read within it. The object
        // itself was destroyed with its unique_ptr when the try block was left.
        m_loaded.resize(mark);
        throw;
    }
}
