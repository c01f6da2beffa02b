#pragma once
#include <QByteArray>
#include <QIODevice>

// The bytes of a file held in memory, for an archive that must follow the file's format: an archive on a QBuffer
// (CMemFile) is a memory archive, which stores some fields that files lack; an archive on a ByteFile is a file
// archive. Opened at construction, for reading and writing, at the start of the bytes.
class ByteFile : public QIODevice {
public:
    explicit ByteFile(QByteArray bytes = {});

    const QByteArray& Bytes() const { return m_bytes; }
    // Room for `size` bytes in all, mapped at once, for a file about to be written whole.
    void Reserve(qsizetype size);
    // Room for `size` bytes at the position, which moves past them, for the caller to fill through Data(): where
    // they start.
    qint64 WriteSpace(qsizetype size);
    char* Data() { return m_bytes.data(); }
    bool isSequential() const override { return false; }
    qint64 size() const override { return m_bytes.size(); }

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char* data, qint64 maxSize) override;

private:
    QByteArray m_bytes;
};
