/*
 * Both constructors leave the buffer open read-write; one first copies given bytes.
 */
#include "platform/MemFile.h"

CMemFile::CMemFile() {
    open(QIODevice::ReadWrite);
}

CMemFile::CMemFile(const QByteArray& bytes) {
    setData(bytes);
    open(QIODevice::ReadWrite);
}
