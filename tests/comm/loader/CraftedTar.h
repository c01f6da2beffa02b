#pragma once
#include <QByteArray>
#include <QList>

// Tar archives (ustar) of entries of any type, for the upload's unpacking tests: links and FIFOs named like the
// project file.
struct CraftedTarEntry {
    enum class Type : char { Regular = '0', HardLink = '1', SymbolicLink = '2', Fifo = '6' };

    QByteArray name;
    Type type = Type::Regular;
    QByteArray data; // a regular file's content; a link's target
};

QByteArray CraftedTar(const QList<CraftedTarEntry>& entries);
