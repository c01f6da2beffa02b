#pragma once
#include "codegen/EditorMarker.h"
#include "platform/MemFile.h"

#include <QByteArray>
#include <QtGlobal>
#include <memory>
#include <vector>

class CArchive;

// The text of a user C file or user instruction: raw OEM code page bytes in a memory file, or none at all
// while no text has been stored. The file is left at its start after every use. Beside it, the markers of its
// closed editor.
class UserSource {
public:
    bool HasSource() const { return m_file != nullptr; }
    // Empty without a source.
    QByteArray Bytes() const;
    quint32 Size() const;
    // Replaces the whole text by a new memory file.
    void SetBytes(const QByteArray& bytes);
    void Clear() { m_file.reset(); }

    // The text's bytes, without their count.
    void WriteBytes(CArchive& ar) const;
    // Reads `count` bytes into a new memory file; a count of 0 leaves no source. The count is checked against
    // the bytes left in the archive.
    void ReadBytes(CArchive& ar, quint32 count);

    // Filled when the editor closes, emptied into it when it opens again; in memory only.
    std::vector<EditorMarker>& SavedMarkers() { return m_savedMarkers; }
    const std::vector<EditorMarker>& SavedMarkers() const { return m_savedMarkers; }

private:
    std::unique_ptr<CMemFile> m_file;
    std::vector<EditorMarker> m_savedMarkers;
};
