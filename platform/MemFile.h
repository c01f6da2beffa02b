#pragma once
#include <QBuffer>
#include <QByteArray>

// A file held in memory, open for reading and writing from construction on: undo snapshots, clipboard data and
// the sources a project keeps are written and read through it. An archive on it is a memory archive.
class CMemFile : public QBuffer {
public:
    CMemFile();
    // Holds a copy of `bytes`, positioned at the start.
    explicit CMemFile(const QByteArray& bytes);

    qint64 GetLength() const { return size(); }
    void SeekToBegin() { seek(0); }
};
