/*
 * Keeps a user source's bytes in an optional memory file. The no-file state reads as empty and
 * serializes no bytes.
 */
#include "codegen/UserSource.h"

#include "platform/Archive.h"

QByteArray UserSource::Bytes() const {
    return m_file ? m_file->data() : QByteArray();
}

quint32 UserSource::Size() const {
    return m_file ? quint32(m_file->GetLength()) : 0;
}

void UserSource::SetBytes(const QByteArray& bytes) {
    m_file = std::make_unique<CMemFile>(bytes);
}

void UserSource::WriteBytes(CArchive& ar) const {
    if (m_file)
        ar.WriteBytes(m_file->data());
}

void UserSource::ReadBytes(CArchive& ar, quint32 count) {
    // A count of zero leaves no file, so Bytes returns empty and Size returns 0, which matches
    // what WriteBytes writes.
    if (count == 0) {
        m_file.reset();
        return;
    }
    SetBytes(ar.ReadBytes(qsizetype(count)));
}
